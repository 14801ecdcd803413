// Reading a 1 000 000-point CSV file (about 40 MB) through the scattered points reader,
// and triangulating 1 000 000 points through the points triangulation into a network of
// nodes, edges and triangles. Bytes per second of the read are reported.
#include "OvScatteredPointNode.h"
#include "OvScatteredPointTriangle.h"
#include "OvScatteredTextReader.h"
#include "OvThreadPointsTriangulation.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPoints = 1000000;

struct Survey
{
    Survey()
    {
        QRandomGenerator random(7);
        QByteArray text = "X,Y,Z\n";
        // Reserving up front spares the million appends from repeatedly moving a growing buffer.
        text.reserve(kPoints * 40);
        for (int i = 0; i < kPoints; ++i) {
            text += QByteArray::number(403500 + random.generateDouble() * 22100, 'f', 2) + ',';
            text += QByteArray::number(4788700 + random.generateDouble() * 11700, 'f', 2) + ',';
            text += QByteArray::number(1706.857 + random.generateDouble() * 341.5, 'f', 4) + '\n';
        }
        QFile file(fileName());
        written = file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
    QString fileName() const { return dir.filePath(QStringLiteral("points.csv")); }

    QTemporaryDir dir;
    bool written = false;
};

// The file is written on the first call and shared by later ones, so a run that selects only the
// triangulation never creates it.
Survey& survey()
{
    static Survey s;
    return s;
}

void BM_ReadPointsCsv(benchmark::State& state)
{
    // This first call also writes the file, which keeps that work ahead of the timed loop.
    if (!survey().written) {
        state.SkipWithError("cannot write the survey file");
        return;
    }
    OvTaskScatteredLoaderParam param;
    param.m_nColumnX = 0;
    param.m_nColumnY = 1;
    param.m_nColumnZ = 2;
    for (auto _ : state) {
        // The reader is built anew on each pass, so nothing carries over from the previous read.
        OvScatteredTextReader reader(param);
        std::vector<Ov3DPoint> points;
        OvScatteredTextReader::Counts counts;
        QString error;
        reader.ReadFile(survey().fileName(), points, counts, error);
        if (points.size() != size_t(kPoints))
            state.SkipWithError("wrong point count");
        benchmark::DoNotOptimize(points.data());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(survey().fileName()).size());
}
BENCHMARK(BM_ReadPointsCsv)->Unit(benchmark::kMillisecond);

void BM_TriangulatePoints(benchmark::State& state)
{
    QRandomGenerator random(11);
    std::vector<OvNDPoint> points;
    // X, Y and Z stay inside the 22100 x 11700 x 1 box that is given to the triangulation as its
    // limit below.
    for (int i = 0; i < kPoints; ++i)
        points.emplace_back(random.generateDouble() * 22100, random.generateDouble() * 11700, random.generateDouble());
    for (auto _ : state) {
        // Creating and freeing a million nodes is kept off the clock; only the triangulation
        // itself is timed.
        state.PauseTiming();
        std::vector<OvScatteredPointNode*> nodes;
        std::map<qint64, OvScatteredPointTriangle*> triangles;
        for (size_t i = 0; i < points.size(); ++i) {
            nodes.push_back(new OvScatteredPointNode(points[i]));
            // The id equals the node's index in the vector.
            nodes.back()->id = qint64(i);
        }
        state.ResumeTiming();
        {
            // The inner block destroys the thread object while the clock still runs, and before
            // the nodes and triangles it points to are deleted.
            OvThreadPointsTriangulation thread;
            thread.m_pNodes = &nodes;
            thread.m_pTriangles = &triangles;
            thread.m_limit.SetLimit(0, 0, 0, 22100, 11700, 1);
            // Called directly, so the work has finished when the call returns and no wait is
            // needed.
            thread.run();
        }
        state.PauseTiming();
        // A full triangulation of n points with h on the hull has 2n - 2 - h triangles: about two
        // million here, so fewer than one million means it stopped early.
        if (triangles.size() < size_t(kPoints))
            state.SkipWithError("too few triangles");
        // The triangles were added by the run, but this function frees them, as it does the nodes.
        for (auto& entry : triangles)
            delete entry.second;
        for (OvScatteredPointNode* node : nodes)
            delete node;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TriangulatePoints)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
