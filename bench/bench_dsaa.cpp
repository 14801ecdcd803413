// Reading and writing a 4000 x 4000 Surfer ASCII grid (DSAA, about 200 MB of text),
// beside GDAL on the same file: "gdalinfo -checksum" reads and sums every value, and
// gdal_translate writes the grid as DSAA from a GeoTIFF copy. GDAL's times include
// starting the program. Without GDAL on the PATH its rows say so and ours still run.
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

struct Survey
{
    Survey()
    {
        values.invalidValue = OvDsaaGridFormat::kSurferBlank;
        values.Create(kSide, kSide);
        for (size_t i = 0; i < values.GetCellCount(); ++i)
            values.data[i] = (i % 97 == 0) ? values.invalidValue : 1706.8571390555 + double(i % 1000) * 0.34157;
        info = std::make_unique<OvSurfaceInfo>();
        info->colCount = info->rowCount = kSide;
        info->xMin = 403500;
        info->xMax = 403500 + 25.0 * (kSide - 1);
        info->yMin = 4788712.55;
        info->yMax = 4788712.55 + 25.0 * (kSide - 1);
        info->dataMin = values.GetMinValue();
        info->dataMax = values.GetMaxValue();
        QString error;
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
        double zMin = s.info->dataMin, zMax = s.info->dataMax;
        if (!OvDsaaGridFormat::ReadValues(s.fileName(), kSide, kSide, values, error))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(OvDsaaGridFormat::SettleBlankValue(values, zMin, zMax));
    }
}
BENCHMARK(BM_ReadDsaa4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_WriteDsaa4000(benchmark::State& state)
{
    Survey& s = survey();
    const QString fileName = s.dir.filePath(QStringLiteral("written.grd"));
    for (auto _ : state) {
        QString error;
        if (!OvDsaaGridFormat::Write(fileName, s.values, *s.info, error))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteDsaa4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Runs a GDAL program once per iteration and times it.
void timeGdal(benchmark::State& state, const QString& name, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) {
        state.SkipWithError("GDAL is not installed: no peer figure");
        return;
    }
    for (auto _ : state) {
        QProcess gdal;
        const auto start = std::chrono::steady_clock::now();
        gdal.start(program, arguments);
        const bool ok = gdal.waitForFinished(600000) && gdal.exitStatus() == QProcess::NormalExit &&
                        gdal.exitCode() == 0;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ok) {
            state.SkipWithError("the GDAL program failed");
            break;
        }
    }
}

void BM_GdalReadDsaa4000(benchmark::State& state)
{
    Survey& s = survey();
    timeGdal(state, QStringLiteral("gdalinfo"), {QStringLiteral("-checksum"), s.fileName()});
}
BENCHMARK(BM_GdalReadDsaa4000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_GdalWriteDsaa4000(benchmark::State& state)
{
    Survey& s = survey();
    const QString tiff = s.dir.filePath(QStringLiteral("survey.tif"));
    QProcess convert;
    convert.start(QStringLiteral("gdal_translate"), {QStringLiteral("-q"), s.fileName(), tiff});
    if (!convert.waitForFinished(600000) || convert.exitCode() != 0) {
        state.SkipWithError("GDAL is not installed or could not make the GeoTIFF copy: no peer figure");
        return;
    }
    timeGdal(state, QStringLiteral("gdal_translate"),
             {QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("GSAG"), tiff,
              s.dir.filePath(QStringLiteral("gdal.grd"))});
}
BENCHMARK(BM_GdalWriteDsaa4000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
