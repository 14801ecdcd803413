// Reading and writing a 4000 x 4000 grid in each grid format but Surfer ASCII (which
// bench_dsaa measures), beside GDAL on the same file for the formats GDAL has: Surfer 6
// and 7 binary and ZMAP. "gdalinfo -checksum" reads and sums every value; gdal_translate
// writes the format from a GeoTIFF copy. GDAL's times include starting the program.
// Without GDAL on the PATH its rows say so and ours still run.
#include "OvBenchPeer.h"
#include "OvGridFormats.h"
#include "OvSurfaceInfo.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

namespace {

constexpr quint32 kSide = 4000;
const char* const kNames[] = {"DSAA", "DSBB", "DSRB", "CPS-3", "ZMAP", "IRAP classic", "IRAP RMS", "EarthVision"};

struct Survey
{
    Survey()
    {
        info = std::make_unique<OvSurfaceInfo>();
        OvFillSurveyGrid(kSide, 1.70141e38, values, *info);
        info->invalidValue = values.invalidValue;
    }
    // The survey in a format, written once.
    QString fileOf(int format)
    {
        auto found = written.find(format);
        if (found != written.end())
            return found->second;
        const QString name = dir.filePath(QStringLiteral("survey%1.grd").arg(format));
        QString error;
        const bool ok = OvGridFormats::Write(format, name, values, *info, QStringLiteral("Survey"), error);
        written[format] = ok ? name : QString();
        return written[format];
    }

    QTemporaryDir dir;
    OvTDataMatrix2D<double> values;
    std::unique_ptr<OvSurfaceInfo> info;
    std::map<int, QString> written;
};

Survey& survey()
{
    static Survey s;
    return s;
}

void BM_Read4000(benchmark::State& state)
{
    const int format = int(state.range(0));
    state.SetLabel(kNames[format]);
    const QString file = survey().fileOf(format);
    if (file.isEmpty()) {
        state.SkipWithError("the survey grid could not be written");
        return;
    }
    for (auto _ : state) {
        OvGridFileHeader header;
        OvTDataMatrix2D<double> values;
        QString error;
        if (!OvGridFormats::Read(format, file, header, values, error))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(values.data.get());
    }
}
BENCHMARK(BM_Read4000)->DenseRange(1, 7)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_Write4000(benchmark::State& state)
{
    const int format = int(state.range(0));
    state.SetLabel(kNames[format]);
    Survey& s = survey();
    const QString file = s.dir.filePath(QStringLiteral("written.grd"));
    for (auto _ : state) {
        QString error;
        if (!OvGridFormats::Write(format, file, s.values, *s.info, QStringLiteral("Survey"), error))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_Write4000)->DenseRange(1, 7)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// GDAL reads and writes ZMAP nodes at their points, as we do.
QProcessEnvironment gdalEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZMAP_PIXEL_IS_POINT"), QStringLiteral("TRUE"));
    return environment;
}

// GDAL's peers of formats 1, 2 and 4.
const char* gdalDriver(int format)
{
    return format == 1 ? "GSBG" : format == 2 ? "GS7BG" : "ZMap";
}

void BM_GdalRead4000(benchmark::State& state)
{
    const int format = int(state.range(0));
    state.SetLabel(kNames[format]);
    const QString file = survey().fileOf(format);
    OvTimePeerProgram(state, QStringLiteral("gdalinfo"), {QStringLiteral("-checksum"), file}, gdalEnvironment());
}
BENCHMARK(BM_GdalRead4000)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_GdalWrite4000(benchmark::State& state)
{
    const int format = int(state.range(0));
    state.SetLabel(kNames[format]);
    Survey& s = survey();
    const QString tiff = s.dir.filePath(QStringLiteral("survey.tif"));
    if (!QFile::exists(tiff)) {
        QProcess convert;
        convert.start(QStringLiteral("gdal_translate"), {QStringLiteral("-q"), s.fileOf(2), tiff});
        if (!convert.waitForFinished(600000) || convert.exitCode() != 0) {
            state.SkipWithError("GDAL is not installed or could not make the GeoTIFF copy: no peer figure");
            return;
        }
    }
    OvTimePeerProgram(state, QStringLiteral("gdal_translate"),
             {QStringLiteral("-q"), QStringLiteral("-of"), QString::fromLatin1(gdalDriver(format)), tiff,
              s.dir.filePath(QStringLiteral("gdal.grd"))},
                      gdalEnvironment());
}
BENCHMARK(BM_GdalWrite4000)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
