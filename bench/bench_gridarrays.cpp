// Building the drawing arrays of a 4000 x 4000 grid (16 million nodes): geometry
// (positions relative to the local origin, normals, triangle strips around blank
// nodes) and, separately, the colours a colour-map change rebuilds alone.
// Each run reports the arrays' bytes and the process's peak resident memory.
#include "Ov3DObjectViewinfo.h"
#include "OvGlVertexArrays.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <vector>

namespace {

constexpr qint64 kSide = 4000;
constexpr double kBlank = 1.70141e38;

const std::vector<double>& surveyGrid()
{
    static const std::vector<double> values = [] {
        std::vector<double> v(static_cast<size_t>(kSide * kSide));
        for (qint64 r = 0; r < kSide; ++r)
            for (qint64 c = 0; c < kSide; ++c)
                v[static_cast<size_t>(r * kSide + c)] =
                    (r * kSide + c) % 97 == 0 ? kBlank : 812.5 + 40 * std::sin(r * 0.01) * std::cos(c * 0.013);
        return v;
    }();
    return values;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void BM_GridGeometry(benchmark::State& state)
{
    const std::vector<double>& values = surveyGrid();
    OvGlVertexArrays arrays;
    for (auto _ : state) {
        const bool built = arrays.SetGrid(values.data(), kSide, kSide, 4788712.55, 5921003.25, 12.5, 12.5, kBlank);
        benchmark::DoNotOptimize(built);
    }
    state.counters["nodes"] = double(kSide * kSide);
    state.counters["arrays_MB"] = arrays.GetMemoryBytes() / 1048576.0;
    state.counters["peak_RSS_MB"] = peakMegabytes();
}
BENCHMARK(BM_GridGeometry)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GridColours(benchmark::State& state)
{
    const std::vector<double>& values = surveyGrid();
    OvGlVertexArrays arrays;
    arrays.SetGrid(values.data(), kSide, kSide, 4788712.55, 5921003.25, 12.5, 12.5, kBlank);
    Ov3DObjectViewinfo info;
    info.SetDataMaxMin(852.5, 772.5);
    info.SetDisplayMaxMin(852.5, 772.5);
    for (auto _ : state) {
        const bool coloured = arrays.SetColors(values.data(), kSide * kSide, info, kBlank);
        benchmark::DoNotOptimize(coloured);
    }
    state.counters["arrays_MB"] = arrays.GetMemoryBytes() / 1048576.0;
    state.counters["peak_RSS_MB"] = peakMegabytes();
}
BENCHMARK(BM_GridColours)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
