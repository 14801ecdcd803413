// Reading and writing a 4000 x 4000 Surfer ASCII grid (DSAA, about 200 MB of text),
// beside GDAL on the same file: "gdalinfo -checksum" reads and sums every value, and
// gdal_translate writes the grid as DSAA from a GeoTIFF copy. GDAL's times include
// starting the program. Without GDAL on the PATH its rows say so and ours still run.
#include "OvBenchPeer.h"
#include "OvDsaaGridFormat.h"
#include "OvSurfaceInfo.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr quint32 kSide = 4000;

// The input the benchmarks share: the constructor body runs once every member exists, so
// fileName() can already use dir. The temporary directory and the files in it last as long as this
// object.
struct Survey
{
    Survey()
    {
        info = std::make_unique<OvSurfaceInfo>();
        OvFillSurveyGrid(kSide, OvDsaaGridFormat::kSurferBlank, values, *info);
        QString error;
        // A constructor returns nothing, so the outcome is kept here for BM_ReadDsaa4000 to test
        // before it times anything.
        written = OvDsaaGridFormat::Write(fileName(), values, *info, error);
    }
    QString fileName() const { return dir.filePath(QStringLiteral("survey.grd")); }

    QTemporaryDir dir;
    OvTDataMatrix2D<double> values;
    std::unique_ptr<OvSurfaceInfo> info;
    bool written = false;
};

Survey& survey()
{
    // Built on the first call and kept until the program exits. Each benchmark calls this before
    // its loop, so the building is never timed, and any one of them can run alone.
    static Survey s;
    return s;
}

void BM_ReadDsaa4000(benchmark::State& state)
{
    Survey& s = survey();
    if (!s.written) {
        state.SkipWithError("the survey grid could not be written");
        return;
    }
    for (auto _ : state) {
        OvTDataMatrix2D<double> values;
        QString error;
        // Set afresh from the survey on each pass, so no pass starts with limits left by another.
        double zMin = s.info->dataMin, zMax = s.info->dataMax;
        if (!OvDsaaGridFormat::ReadValues(s.fileName(), kSide, kSide, values, error))
            state.SkipWithError("read failed");
        // Settling the blank value counts in the reading time, together with the parsing.
        benchmark::DoNotOptimize(OvDsaaGridFormat::SettleBlankValue(values, zMin, zMax));
    }
}
// Wall time is reported, which sets it beside the elapsed times of the peer programs.
BENCHMARK(BM_ReadDsaa4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_WriteDsaa4000(benchmark::State& state)
{
    Survey& s = survey();
    // A name apart from survey.grd, so the file the reading benchmarks use stays as it was. Later
    // passes write to the same path again.
    const QString fileName = s.dir.filePath(QStringLiteral("written.grd"));
    for (auto _ : state) {
        QString error;
        if (!OvDsaaGridFormat::Write(fileName, s.values, *s.info, error))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteDsaa4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_GdalReadDsaa4000(benchmark::State& state)
{
    Survey& s = survey();
    OvTimePeerProgram(state, QStringLiteral("gdalinfo"), {QStringLiteral("-checksum"), s.fileName()});
}
BENCHMARK(BM_GdalReadDsaa4000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_GdalWriteDsaa4000(benchmark::State& state)
{
    Survey& s = survey();
    // The copy is made before the timed run, which then parses no DSAA text and spends its time on
    // GeoTIFF reading and DSAA writing.
    const QString tiff = s.dir.filePath(QStringLiteral("survey.tif"));
    QProcess convert;
    convert.start(QStringLiteral("gdal_translate"), {QStringLiteral("-q"), s.fileName(), tiff});
    // waitForFinished also returns false when the program could not start, so a missing GDAL ends
    // here too. The limit is ten minutes.
    if (!convert.waitForFinished(600000) || convert.exitCode() != 0) {
        state.SkipWithError("GDAL is not installed or could not make the GeoTIFF copy: no peer figure");
        return;
    }
    // GSAG is GDAL's name for its Surfer ASCII driver.
    OvTimePeerProgram(state, QStringLiteral("gdal_translate"),
             {QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("GSAG"), tiff,
              s.dir.filePath(QStringLiteral("gdal.grd"))});
}
BENCHMARK(BM_GdalWriteDsaa4000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
