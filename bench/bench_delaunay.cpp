// Delaunay triangulation of scattered points: uniformly random points and a
// regular lattice (every cell's four corners on one circle), 10^5 and 10^6 points.
// Counters: triangles made, and the memory per point of the vertex set and of the
// triangulation (peak resident growth, output included).
#include "OvDelaunayTracer.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Resident bytes now, or the peak since the last reset when peak is true.
double residentBytes(bool peak)
{
    std::ifstream status("/proc/self/status");
    const std::string key = peak ? "VmHWM:" : "VmRSS:";
    std::string word;
    while (status >> word) {
        if (word == key) {
            double kb = 0;
            status >> kb;
            return kb * 1024.0;
        }
    }
    return 0.0;
}

// Returns freed heap memory to the system, so that resident sizes show what is in use.
void trimHeap()
{
    malloc_trim(0);
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The vertex set as the Delaunay object builds it: sorted, then inserted in order.
Ov3DVertexSet toSet(std::vector<Ov3DVertex>& points)
{
    std::stable_sort(points.begin(), points.end());
    Ov3DVertexSet vertices;
    for (const Ov3DVertex& v : points)
        vertices.emplace_hint(vertices.end(), v);
    return vertices;
}

Ov3DVertexSet randomVertices(int64_t count)
{
    std::mt19937_64 rng(20240601);
    std::uniform_real_distribution<double> u(0.0, 1.0e5);
    std::vector<Ov3DVertex> points;
    for (int64_t i = 0; i < count; ++i)
        points.emplace_back(Ov3DPoint(u(rng), u(rng), double(i)));
    return toSet(points);
}

Ov3DVertexSet latticeVertices(int64_t count)
{
    const int64_t side = static_cast<int64_t>(std::llround(std::sqrt(double(count))));
    std::vector<Ov3DVertex> points;
    for (int64_t i = 0; i < side; ++i) {
        for (int64_t j = 0; j < side; ++j)
            points.emplace_back(Ov3DPoint(500000.0 + 25.0 * i, 4000000.0 + 25.0 * j, 0.0));
    }
    return toSet(points);
}

template <Ov3DVertexSet (*Make)(int64_t)>
void triangulate(benchmark::State& state)
{
    trimHeap();
    const double before = residentBytes(false);
    const Ov3DVertexSet vertices = Make(state.range(0));
    trimHeap();
    const double setBytes = residentBytes(false) - before;
    const OvDelaunayTracer tracer;
    trimHeap();
    const double start = residentBytes(false);
    resetPeak();
    size_t triangles = 0;
    for (auto _ : state) {
        Ov3DTriangleSet output;
        if (!tracer.Triangulate(vertices, output))
            state.SkipWithError("triangulation failed");
        triangles = output.size();
        state.PauseTiming();
        output.clear();
        trimHeap();
        state.ResumeTiming();
    }
    const double n = double(vertices.size());
    state.counters["triangles"] = double(triangles);
    state.counters["set_bytes_per_point"] = setBytes / n;
    state.counters["triangulation_bytes_per_point"] = (residentBytes(true) - start) / n;
    state.SetItemsProcessed(state.iterations() * int64_t(vertices.size()));
}

void BM_DelaunayRandom(benchmark::State& state)
{
    triangulate<randomVertices>(state);
}

void BM_DelaunayLattice(benchmark::State& state)
{
    triangulate<latticeVertices>(state);
}

} // namespace

BENCHMARK(BM_DelaunayRandom)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelaunayLattice)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
