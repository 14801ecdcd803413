// Attribute, curvature and window-filter surfaces of a 4000 x 4000 grid, the rows in
// parallel bands. The slope runs beside "gdaldem slope" on the same values (an ENVI raw
// file, so GDAL's read is a copy; its time includes starting the program and writing a
// GeoTIFF). Without gdaldem on the PATH its row says so and ours still run.
#include "OvFilterSurfaceFactory.h"
#include "OvStatSurfaceFactory.h"
#include "OvStatSurfaceParam.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

constexpr quint32 kSide = 4000;

const OvTDataMatrix2D<double>& surface()
{
    static const OvTDataMatrix2D<double> values = [] {
        OvTDataMatrix2D<double> m;
        m.invalidValue = 1.70141e38;
        m.Create(kSide, kSide);
        for (quint32 r = 0; r < kSide; ++r)
            for (quint32 c = 0; c < kSide; ++c)
                m.At(c, r) = 1500 + 80 * std::sin(r * 0.013) * std::cos(c * 0.007) + double((r * 7919 + c * 104729) % 1000) * 0.01;
        for (size_t i = 0; i < m.GetCellCount(); i += 997)
            m.data[i] = m.invalidValue;
        return m;
    }();
    return values;
}

void BM_Dip4000(benchmark::State& state)
{
    // The grid is made before the clock starts.
    surface();
    OvStatSurfaceParam param;
    for (auto _ : state) {
        OvTDataMatrix2D<double> out;
        OvStatSurfaceFactory::ComputeAttribute(OvStatSurfaceFactory::AttrDip, surface(), surface().invalidValue, param,
                                               out);
        benchmark::DoNotOptimize(out.data.get());
    }
}
BENCHMARK(BM_Dip4000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GdaldemSlope4000(benchmark::State& state)
{
    const QString gdaldem = QStandardPaths::findExecutable(QStringLiteral("gdaldem"));
    if (gdaldem.isEmpty()) {
        state.SkipWithError("gdaldem is not on the PATH");
        return;
    }
    QTemporaryDir dir;
    QFile raw(dir.filePath(QStringLiteral("grid.bin")));
    QFile header(dir.filePath(QStringLiteral("grid.hdr")));
    const auto& values = surface();
    if (!raw.open(QIODevice::WriteOnly) || !header.open(QIODevice::WriteOnly)) {
        state.SkipWithError("the raw grid could not be written");
        return;
    }
    raw.write(reinterpret_cast<const char*>(values.data.get()), qint64(values.GetCellCount() * sizeof(double)));
    raw.close();
    header.write(QStringLiteral("ENVI\nsamples = %1\nlines = %1\nbands = 1\nheader offset = 0\nfile type = ENVI "
                                "Standard\ndata type = 5\ninterleave = bsq\nbyte order = 0\n")
                     .arg(kSide)
                     .toLatin1());
    header.close();
    for (auto _ : state) {
        const int code = QProcess::execute(gdaldem, {QStringLiteral("slope"), raw.fileName(),
                                                     dir.filePath(QStringLiteral("slope.tif")), QStringLiteral("-q")});
        if (code != 0) {
            state.SkipWithError("gdaldem failed");
            return;
        }
    }
}
BENCHMARK(BM_GdaldemSlope4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_MeanCurvature4000(benchmark::State& state)
{
    OvStatSurfaceParam param;
    for (auto _ : state) {
        OvTDataMatrix2D<double> out;
        OvStatSurfaceFactory::ComputeCurvature(OvStatSurfaceFactory::Mean, surface(), surface().invalidValue, param,
                                               out);
        benchmark::DoNotOptimize(out.data.get());
    }
}
BENCHMARK(BM_MeanCurvature4000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A window of 101 x 101 nodes; the mean, minimum and maximum cost the same for any
// window, the median a few hundred steps of a rank histogram per node.
void BM_Filter4000Window101(benchmark::State& state)
{
    OvStatSurfaceParam param;
    param.width = param.height = 101;
    const auto filter = static_cast<OvFilterSurfaceFactory::EFilter>(state.range(0));
    for (auto _ : state) {
        OvTDataMatrix2D<double> out;
        OvFilterSurfaceFactory::Compute(filter, surface(), surface().invalidValue, param, out);
        benchmark::DoNotOptimize(out.data.get());
    }
}
BENCHMARK(BM_Filter4000Window101)
    ->Arg(OvFilterSurfaceFactory::Mean)
    ->Arg(OvFilterSurfaceFactory::Median)
    ->Arg(OvFilterSurfaceFactory::Min)
    ->Arg(OvFilterSurfaceFactory::Max)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
