// Writing and reading a 4000 x 4000 grid value file (128 MB of doubles), and a
// thin sub-sampled read of the same file.
#include "OvTDataMatrix2DFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr quint32 kSide = 4000;

OvTDataMatrix2D<double>& surveyGrid()
{
    static OvTDataMatrix2D<double> grid = [] {
        OvTDataMatrix2D<double> m;
        m.invalidValue = 1.70141e38;
        m.Create(kSide, kSide);
        for (size_t i = 0; i < m.GetCellCount(); ++i)
            m.data[i] = (i % 97 == 0) ? m.invalidValue : 4788712.55 + double(i % 1000) * 0.25;
        return m;
    }();
    return grid;
}

QString gridFileName(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("bench.grdreg"));
}

void BM_WriteGrid4000(benchmark::State& state)
{
    QTemporaryDir dir;
    const OvTDataMatrix2D<double>& grid = surveyGrid();
    const OvTDataMatrix2DFile<double> file(gridFileName(dir));
    for (auto _ : state) {
        if (!file.Write(grid))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(grid.GetCellCount() * sizeof(double)));
}
BENCHMARK(BM_WriteGrid4000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadGrid4000(benchmark::State& state)
{
    QTemporaryDir dir;
    const OvTDataMatrix2DFile<double> file(gridFileName(dir));
    if (!file.Write(surveyGrid())) {
        state.SkipWithError("write failed");
        return;
    }
    for (auto _ : state) {
        OvTDataMatrix2D<double> m;
        if (!file.ReadMatrix(m))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(m.data);
    }
    state.SetBytesProcessed(state.iterations() * qint64(kSide) * kSide * qint64(sizeof(double)));
}
BENCHMARK(BM_ReadGrid4000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every 10th row and column: only the spans of the taken rows are touched.
void BM_ReadGrid4000EveryTenth(benchmark::State& state)
{
    QTemporaryDir dir;
    const OvTDataMatrix2DFile<double> file(gridFileName(dir));
    if (!file.Write(surveyGrid())) {
        state.SkipWithError("write failed");
        return;
    }
    Ov2DSampleRateParam rate;
    rate.colCount = rate.rowCount = 399;
    rate.colStep = rate.rowStep = 10;
    for (auto _ : state) {
        OvTDataMatrix2D<double> m;
        if (!file.ReadMatrix(m, &rate))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(m.data);
    }
}
BENCHMARK(BM_ReadGrid4000EveryTenth)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
