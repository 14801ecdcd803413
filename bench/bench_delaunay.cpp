// Delaunay triangulation of scattered points: uniformly random points and a
// regular lattice (every cell's four corners on one circle), 10^5 and 10^6 points,
// through the flat interface (points in, index triples out) and through the vertex
// and triangle sets. With CGAL installed, its Delaunay_triangulation_2 runs on the
// same random points as the peer. The Delaunay object runs both ways as well, from
// its points given to the triangles asked for.
// Counters: triangles made, and bytes per point of the peak resident growth while
// triangulating (output included, input excluded).
#include "OvDelaunayTracer.h"
#include "OvDelaunayTriangle.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#ifdef ORVE_HAVE_CGAL
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#endif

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

// Blocks of a megabyte and more are mapped and unmapped at once, without the
// allocator's sliding threshold, so that resident sizes follow the memory in use
// rather than what earlier runs left on the heap.
const struct FixedMapThreshold
{
    FixedMapThreshold() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }
} g_fixedMapThreshold;

// Measures the peak resident growth over a stretch of work: freed heap memory goes
// back to the system first, so that resident sizes show what is in use.
class PeakMemory
{
public:
    PeakMemory()
    {
        malloc_trim(0);
        m_start = residentBytes(false);
        std::ofstream("/proc/self/clear_refs") << "5";
    }
    double BytesPerPoint(double points) const { return (residentBytes(true) - m_start) / points; }

private:
    double m_start = 0.0;
};

std::vector<Ov3DPoint> randomPoints(int64_t count)
{
    std::mt19937_64 rng(20240601);
    std::uniform_real_distribution<double> u(0.0, 1.0e5);
    std::vector<Ov3DPoint> points;
    points.reserve(size_t(count));
    for (int64_t i = 0; i < count; ++i) {
        const double x = u(rng);
        points.emplace_back(x, u(rng), double(i));
    }
    return points;
}

std::vector<Ov3DPoint> latticePoints(int64_t count)
{
    const int64_t side = static_cast<int64_t>(std::llround(std::sqrt(double(count))));
    std::vector<Ov3DPoint> points;
    for (int64_t i = 0; i < side; ++i) {
        for (int64_t j = 0; j < side; ++j)
            points.emplace_back(500000.0 + 25.0 * i, 4000000.0 + 25.0 * j, 0.0);
    }
    return points;
}

// The vertex set as the Delaunay object builds it: sorted, then inserted in order.
Ov3DVertexSet toSet(const std::vector<Ov3DPoint>& points)
{
    std::vector<Ov3DVertex> sorted(points.begin(), points.end());
    std::stable_sort(sorted.begin(), sorted.end());
    Ov3DVertexSet vertices;
    for (const Ov3DVertex& v : sorted)
        vertices.emplace_hint(vertices.end(), v);
    return vertices;
}

// Times work over points, which calls done with the triangles it made while its
// result is still alive: the peak memory is taken then, and the release of the result
// is not timed.
template <class Work>
void measure(benchmark::State& state, size_t points, Work work)
{
    size_t triangles = 0;
    double bytes = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const PeakMemory memory;
        state.ResumeTiming();
        work([&](size_t made) {
            state.PauseTiming();
            bytes = memory.BytesPerPoint(double(points));
            triangles = made;
        });
        state.ResumeTiming();
    }
    state.counters["triangles"] = double(triangles);
    state.counters["bytes_per_point"] = bytes;
    state.SetItemsProcessed(state.iterations() * int64_t(points));
}

template <std::vector<Ov3DPoint> (*Make)(int64_t)>
void flat(benchmark::State& state)
{
    const std::vector<Ov3DPoint> points = Make(state.range(0));
    measure(state, points.size(), [&](const auto& done) {
        std::vector<OvIndexTriangle> output;
        if (!OvDelaunayTracer().Triangulate(points, output))
            state.SkipWithError("triangulation failed");
        done(output.size());
    });
}

template <std::vector<Ov3DPoint> (*Make)(int64_t)>
void sets(benchmark::State& state)
{
    const Ov3DVertexSet vertices = toSet(Make(state.range(0)));
    measure(state, vertices.size(), [&](const auto& done) {
        Ov3DTriangleSet output;
        if (!OvDelaunayTracer().Triangulate(vertices, output))
            state.SkipWithError("triangulation failed");
        done(output.size());
    });
}

// The Delaunay object from SetScatteredPoint to its flat triangles, or to its sets.
template <bool Sets>
void object(benchmark::State& state)
{
    const std::vector<Ov3DPoint> points = randomPoints(state.range(0));
    measure(state, points.size(), [&](const auto& done) {
        OvDelaunayTriangle delaunay;
        delaunay.SetScatteredPoint(points);
        done(Sets ? delaunay.GetTriangles()->size() : delaunay.GetIndexTriangles().size());
    });
}

void BM_DelaunayFlatRandom(benchmark::State& state)
{
    flat<randomPoints>(state);
}

void BM_DelaunayFlatLattice(benchmark::State& state)
{
    flat<latticePoints>(state);
}

void BM_DelaunaySetRandom(benchmark::State& state)
{
    sets<randomPoints>(state);
}

void BM_DelaunaySetLattice(benchmark::State& state)
{
    sets<latticePoints>(state);
}

void BM_DelaunayObjectFlatRandom(benchmark::State& state)
{
    object<false>(state);
}

void BM_DelaunayObjectSetsRandom(benchmark::State& state)
{
    object<true>(state);
}

#ifdef ORVE_HAVE_CGAL
// The peer: CGAL's Delaunay triangulation with exact predicates, inserting the whole
// range at once (it sorts spatially itself).
void BM_PeerCgalRandom(benchmark::State& state)
{
    using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
    using Triangulation = CGAL::Delaunay_triangulation_2<Kernel>;
    std::vector<Kernel::Point_2> points;
    for (const Ov3DPoint& p : randomPoints(state.range(0)))
        points.emplace_back(p.x, p.y);
    measure(state, points.size(), [&](const auto& done) {
        const Triangulation triangulation(points.begin(), points.end());
        done(triangulation.number_of_faces());
    });
}
#endif

} // namespace

// The flat paths first: the sets' many small blocks leave the heap in pieces that
// later runs would count again as they reuse them.
BENCHMARK(BM_DelaunayFlatRandom)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelaunayFlatLattice)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelaunayObjectFlatRandom)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelaunaySetRandom)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelaunaySetLattice)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelaunayObjectSetsRandom)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
#ifdef ORVE_HAVE_CGAL
BENCHMARK(BM_PeerCgalRandom)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
#endif
