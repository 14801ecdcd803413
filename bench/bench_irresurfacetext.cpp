// Reading a 1 000 000-row line/station text file (line, station, x, y, z and two value
// columns, tab-separated, about 50 MB) into irregular surface data, one set per value
// column. Bytes per second are the file's size over the read.
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceTextReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 1000000;
// Must divide kRows exactly, because the benchmark expects kRows / kStations = 1000 lines back
// from the reader.
constexpr int kStations = 1000;

struct SurveyFile
{
    SurveyFile()
    {
        QFile file(fileName());
        if (!file.open(QIODevice::WriteOnly))
            return;
        QByteArray text = "Line\tStation\tX\tY\tZ\tAmp\tPhase\n";
        for (int row = 0; row < kRows; ++row) {
            const int line = row / kStations, station = row % kStations;
            text += QByteArray::number(1000 + line) + '\t' + QByteArray::number(station) + '\t' +
                    QByteArray::number(403500.25 + station * 12.5, 'f', 2) + '\t' +
                    QByteArray::number(4788712.55 + line * 25.0, 'f', 2) + '\t' +
                    QByteArray::number(-1250.5 + (row % 37) * 0.25, 'f', 2) + '\t' +
                    QByteArray::number(0.001 * (row % 997), 'f', 4) + '\t' + QByteArray::number(row % 360) + '\n';
            // Writing out at about 1 MiB keeps the whole text from building up in memory; the
            // write after the loop takes the remainder.
            if (text.size() > (1 << 20)) {
                file.write(text);
                text.clear();
            }
        }
        file.write(text);
        // Asking for the size flushes QFile's buffer first, so a failure of the last bytes also
        // shows in the error tested next.
        bytes = file.size();
        written = file.error() == QFile::NoError;
    }
    QString fileName() const { return dir.filePath(QStringLiteral("survey.txt")); }

    QTemporaryDir dir;
    qint64 bytes = 0;
    // Stays false when the file can't be opened, and the benchmark then skips.
    bool written = false;
};

SurveyFile& surveyFile()
{
    // Built on the first call, before the timed loop, and reused when the library calls the
    // benchmark again with another iteration count.
    static SurveyFile s;
    return s;
}

void BM_ReadIrregularSurfaceText(benchmark::State& state)
{
    SurveyFile& s = surveyFile();
    if (!s.written) {
        state.SkipWithError("the survey file could not be written");
        return;
    }
    OvTaskIrreSurfaceLoaderParam param;
    param.m_strFileName = s.fileName();
    param.m_bDelimOther = false;
    // Column indices count from 0, in the order of the header row.
    param.m_nColumnLine = 0;
    param.m_nColumnStation = 1;
    param.m_nColumnX = 2;
    param.m_nColumnY = 3;
    param.m_nColumnZ = 4;
    param.m_vecDataColumns = {5, 6};
    param.m_listDataNames = QStringList{QStringLiteral("Amp"), QStringLiteral("Phase")};
    for (auto _ : state) {
        OvIrreSurfaceTextReader reader(param);
        OvIrreSurfaceTextReader::Result result;
        QString error;
        // The line count is checked too, so that a partial read isn't timed as a full one.
        if (!reader.Read(result, error) || result.lineCount != kRows / kStations) {
            state.SkipWithError("the survey file was not read");
            return;
        }
        benchmark::DoNotOptimize(result.data.front()->lines.size());
    }
    state.SetBytesProcessed(state.iterations() * s.bytes);
}

} // namespace

BENCHMARK(BM_ReadIrregularSurfaceText)->Unit(benchmark::kMillisecond);
