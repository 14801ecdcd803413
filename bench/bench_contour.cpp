// Contour tracing at scale: a 4000 x 4000 grid at 26 levels with the grid tracer (the
// peers, gdal_contour and contourpy with threads, take about 1.4 s on the same grid here),
// and a 1000 x 1000 grid made a triangle network and traced at 50 levels.
#include "OvContourGridTracer.h"
#include "OvContourLevelRunner.h"
#include "OvContourMesh.h"
#include "OvContourMeshTracer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Rolling hills with a few blank holes: many closed and open curves per level.
std::vector<double> hills(int n, double blank)
{
    std::vector<double> values(size_t(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double x = i * 12.0 / n, y = j * 12.0 / n;
            values[size_t(j) * n + i] = 50 + 20 * std::sin(x) * std::cos(y) + 10 * std::sin(2.7 * x + 1.3 * y);
        }
    for (int j = n / 3; j < n / 3 + n / 20; ++j)
        for (int i = n / 2; i < n / 2 + n / 20; ++i)
            values[size_t(j) * n + i] = blank;
    return values;
}

std::vector<double> levels(int count, double low, double high)
{
    std::vector<double> out;
    for (int k = 0; k < count; ++k)
        out.push_back(low + (high - low) * (k + 0.5) / count);
    return out;
}

void BM_GridTracer(benchmark::State& state)
{
    const int n = int(state.range(0));
    const double blank = 1.70141e38;
    const std::vector<double> values = hills(n, blank);
    const std::vector<double> steps = levels(26, 20, 80);
    size_t points = 0;
    for (auto _ : state) {
        OvContourGridTracer tracer;
        std::vector<OvContourGridTracer::LevelCurves> result;
        tracer.Run(values.data(), n, n, blank, 20, 80, steps, result);
        points = 0;
        for (const auto& level : result)
            for (const auto& curve : level)
                points += curve.points.size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = double(points);
}
BENCHMARK(BM_GridTracer)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MeshTracer(benchmark::State& state)
{
    const int n = int(state.range(0));
    const double blank = 1.70141e38;
    const std::vector<double> values = hills(n, blank);
    const std::vector<double> steps = levels(50, 20, 80);
    for (auto _ : state) {
        OvContourMesh mesh;
        mesh.BuildFromGrid(values.data(), quint32(n), quint32(n), 0, 0, 1, 1, blank);
        std::vector<size_t> counts(steps.size());
        OvRunContourLevels(
            int(steps.size()), 0,
            [&](int k) { counts[size_t(k)] = OvContourMeshTracer(mesh).TraceLevel(steps[size_t(k)]).size(); },
            nullptr, nullptr);
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BM_MeshTracer)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
