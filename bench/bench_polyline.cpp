// Reading a 1 000 000-vertex polyline (about 30 MB of tab-separated text) through the
// polyline text reader. Bytes per second of the read are reported.
#include "OvPolylineTextReader.h"
#include "OvTaskPolylineLoaderParam.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kVertices = 1000000;

struct WellPath
{
    WellPath()
    {
        // The fixed seed gives the same coordinates on every run, so timings of different builds
        // read the same text.
        QRandomGenerator random(5);
        QByteArray text = "X\tY\tZ\n";
        // A row takes at most 31 bytes: 10 for X, 11 for Y and 10 for Z, separators included, so
        // the appends never outgrow the reserve.
        text.reserve(kVertices * 32);
        for (int i = 0; i < kVertices; ++i) {
            text += QByteArray::number(403500 + random.generateDouble() * 22100, 'f', 2) + '\t';
            text += QByteArray::number(4788700 + random.generateDouble() * 11700, 'f', 2) + '\t';
            // Depth falls steadily from -1200.00 at the first vertex to -11199.99 at the last.
            text += QByteArray::number(-1200 - i * 0.01, 'f', 2) + '\n';
        }
        QFile file(fileName());
        written = file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
    QString fileName() const { return dir.filePath(QStringLiteral("well.txt")); }

    QTemporaryDir dir;
    bool written = false;
};

void BM_ReadPolylineText(benchmark::State& state)
{
    // Static, because the library may call this function several times while it settles the
    // iteration count; the file is written once, outside the timed loop.
    static WellPath path;
    if (!path.written) {
        state.SkipWithError("cannot write the polyline file");
        return;
    }
    OvTaskPolylineLoaderParam param;
    param.m_strFileName = path.fileName();
    param.m_nXColumn = 0;
    param.m_nYColumn = 1;
    param.m_nZColumn = 2;
    param.m_bOther = false;
    param.m_nStartRow = 1;
    for (auto _ : state) {
        // A fresh result for each pass keeps the cost of growing the vertex storage in the
        // measurement.
        OvPolylineTextReader::Result result;
        QString error;
        OvPolylineTextReader::Read(param, result, error);
        // A read that lost rows would look fast, so the count is checked on each pass.
        if (result.points.size() != size_t(kVertices))
            state.SkipWithError("wrong vertex count");
        benchmark::DoNotOptimize(result.points.data());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path.fileName()).size());
}
BENCHMARK(BM_ReadPolylineText)->Unit(benchmark::kMillisecond);

} // namespace
