// Gridding 100 000 random points onto 500 x 500 nodes, each method as a run does it:
// the search index is built, then every row estimated in parallel. When GDAL's
// gdal_grid is on the PATH, its time on the same points is measured beside ours
// (process start and file reading included); with python3 and scipy, scipy's nearest.
#include "OvDelaunayTracer.h"
#include "OvEstInverseDistance.h"
#include "OvEstKrig.h"
#include "OvEstLinearTriangulation.h"
#include "OvEstLocalPolynomial.h"
#include "OvEstMovingAverage.h"
#include "OvEstNearestNeighbor.h"
#include "OvEstRadialBasis.h"
#include "OvGridRowRunner.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <random>

namespace {
constexpr size_t kPoints = 100000;
constexpr quint64 kNodes = 500;

const std::vector<Ov3DPoint>& points()
{
    static const std::vector<Ov3DPoint> pts = [] {
        std::mt19937_64 gen(2024);
        std::uniform_real_distribution<double> u(0.0, 1000.0);
        std::vector<Ov3DPoint> v;
        v.reserve(kPoints);
        for (size_t i = 0; i < kPoints; ++i) {
            const double x = u(gen), y = u(gen);
            v.emplace_back(x, y, std::sin(x / 80.0) * std::cos(y / 120.0) * 100.0 + x * 0.05);
        }
        return v;
    }();
    return pts;
}

const OvEstimatorSamples& sampleList()
{
    static const OvEstimatorSamples list = [] {
        OvEstimatorSamples l;
        for (const Ov3DPoint& p : points())
            l.emplace_back(p);
        return l;
    }();
    return list;
}

template <class Param>
std::unique_ptr<Param> gridParam(quint64 neighbours)
{
    auto p = std::make_unique<Param>();
    p->xMin = p->yMin = 0.0;
    p->xMax = p->yMax = 1000.0;
    p->xNodeCount = p->yNodeCount = kNodes;
    p->dataLimit.SetLimit(0, 0, -1e9, 1000, 1000, 1e9);
    // The nearest neighbours from one sector, within a radius that always holds them.
    p->sectorCount = 1;
    p->maxEmptySectors = 1;
    p->minDataAll = p->maxDataAll = p->maxDataPerSector = neighbours;
    p->radius1 = p->radius2 = 1500.0;
    return p;
}

template <class Estimator, class Param>
void runGrid(benchmark::State& state, std::unique_ptr<Param> param)
{
    const quint32 cols = quint32(param->xNodeCount), rows = quint32(param->yNodeCount);
    for (auto _ : state) {
        Estimator estimator;
        const std::unique_ptr<OvEstimatorGridParam> copy = param->Clone();
        estimator.SetParameter(param->Clone());
        estimator.SetSampleList(&sampleList());
        OvTDataMatrix2D<double> matrix;
        matrix.invalidValue = copy->targetInvalidValue;
        matrix.Create(cols, rows);
        OvGridRowRunner runner;
        runner.Run(estimator, *copy, matrix);
        benchmark::DoNotOptimize(matrix.data.get());
    }
}

void BM_InverseDistance16(benchmark::State& state)
{
    runGrid<OvEstInverseDistance>(state, gridParam<OvEstInverseDistanceParam>(16));
}

// Onto 201 x 201 nodes, 16 samples in all, at least 8, a node blank where more than 2 sectors are
// empty, the default radius (the grid's diagonal): the grid over the samples (range 0 = 0) and
// reaching a fifth of their width beyond them on every side (range 0 = 1), where most sectors face
// away from every sample. Range 1: 8 sectors of at most 2, or 4 of at most 4.
template <class Estimator, class Param>
void sectorsOverAndBeyond(benchmark::State& state, std::unique_ptr<Param> p)
{
    const double pad = state.range(0) ? 200.0 : 0.0;
    p->xMin = p->yMin = -pad;
    p->xMax = p->yMax = 1000.0 + pad;
    p->xNodeCount = p->yNodeCount = 201;
    p->dataLimit.SetLimit(-pad, -pad, -1e9, 1000 + pad, 1000 + pad, 1e9);
    p->sectorCount = qint32(state.range(1));
    p->maxDataPerSector = quint64(16 / state.range(1));
    p->minDataAll = 8;
    p->maxEmptySectors = 2;
    p->radius1 = p->radius2 = std::hypot(p->xMax - p->xMin, p->yMax - p->yMin);
    runGrid<Estimator>(state, std::move(p));
}

void BM_InverseDistanceSectors(benchmark::State& state)
{
    sectorsOverAndBeyond<OvEstInverseDistance>(state, gridParam<OvEstInverseDistanceParam>(16));
}

// A plane fitted locally: its floor of 9 lifts the minimum of 8, so nodes at the edge take their
// nearest others up to it.
void BM_LocalPlaneSectors(benchmark::State& state)
{
    auto p = gridParam<OvEstLocalPolynomialParam>(16);
    p->maxTotalOrder = p->maxXOrder = p->maxYOrder = 1;
    sectorsOverAndBeyond<OvEstLocalPolynomial>(state, std::move(p));
}

void BM_MovingAverage16(benchmark::State& state)
{
    runGrid<OvEstMovingAverage>(state, gridParam<OvEstMovingAverageParam>(16));
}

void BM_NearestNeighbor(benchmark::State& state)
{
    runGrid<OvEstNearestNeighbor>(state, gridParam<OvEstNearestNeighborParam>(1));
}

// The cheapest method where most nodes find no sample within a short radius and are blank: each
// blank node is counted for the run's account of its blanks.
void BM_NearestNeighborMostlyBlank(benchmark::State& state)
{
    auto p = gridParam<OvEstNearestNeighborParam>(1);
    p->radius1 = p->radius2 = 0.5;
    runGrid<OvEstNearestNeighbor>(state, std::move(p));
}

void BM_OrdinaryKrigingSpherical16(benchmark::State& state)
{
    auto p = gridParam<OvEstKrigParam>(16);
    auto model = std::make_unique<OvVarioVector>();
    auto sph = std::make_unique<OvVario>();
    sph->SetParameters(OvVario::eSpherical, 1000.0, 300.0, 0, 0, 0, 1, 1);
    model->Append(std::move(sph));
    p->SetVarioVector(std::move(model));
    runGrid<OvEstKrig>(state, std::move(p));
}

void BM_RadialBasisMultiquadric16(benchmark::State& state)
{
    auto p = gridParam<OvEstRadialBasisParam>(16);
    p->basisKind = OvEstRadialBasisParam::eMultiquadric;
    p->r2Parameter = 5.0;
    runGrid<OvEstRadialBasis>(state, std::move(p));
}

void BM_LocalPolynomial2_16(benchmark::State& state)
{
    auto p = gridParam<OvEstLocalPolynomialParam>(16);
    p->maxTotalOrder = p->maxXOrder = p->maxYOrder = 2;
    runGrid<OvEstLocalPolynomial>(state, std::move(p));
}

// scipy's griddata(method='nearest') on the same points and nodes, timed inside Python
// around the call alone (its k-d tree build and the queries), the best of three; 0 when
// it cannot run.
double scipyNearestSeconds()
{
    static const double seconds = [] {
        // Debian's own Python first: python3-scipy installs for it.
        QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        if (python.isEmpty())
            python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            return 0.0;
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("points.bin"));
        QFile f(data);
        if (!f.open(QIODevice::WriteOnly))
            return 0.0;
        for (const Ov3DPoint& p : points()) {
            const double xyz[3] = {p.x, p.y, p.z};
            f.write(reinterpret_cast<const char*>(xyz), sizeof xyz);
        }
        f.close();
        const QString script = QStringLiteral(
            "import sys, time\n"
            "import numpy as np\n"
            "from scipy.interpolate import griddata\n"
            "a = np.fromfile(sys.argv[1]).reshape(-1, 3)\n"
            "n = int(sys.argv[2])\n"
            "g = np.array([i * (1000.0 / (n - 1)) for i in range(n)])\n"
            "X, Y = np.meshgrid(g, g)\n"
            "best = None\n"
            "for _ in range(3):\n"
            "    t = time.perf_counter()\n"
            "    z = griddata(a[:, :2], a[:, 2], (X, Y), method='nearest')\n"
            "    t = time.perf_counter() - t\n"
            "    best = t if best is None else min(best, t)\n"
            "print(best)\n");
        QProcess process;
        process.start(python, {QStringLiteral("-c"), script, data, QString::number(kNodes)});
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            return 0.0;
        return QString::fromLatin1(process.readAllStandardOutput()).trimmed().toDouble();
    }();
    return seconds;
}

void BM_ScipyNearest(benchmark::State& state)
{
    const double seconds = scipyNearestSeconds();
    if (seconds <= 0.0) {
        state.SkipWithError("python3 with scipy is not installed");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(seconds);
}

// Nearest neighbour through the search the page proposes for these points: 4 sectors,
// 64 samples, at least 8, the radius over the whole area. vs_scipy is our time over scipy's.
void BM_NearestNeighborProposedSearch(benchmark::State& state)
{
    auto p = gridParam<OvEstNearestNeighborParam>(64);
    p->sectorCount = 4;
    p->maxEmptySectors = 4;
    p->minDataAll = 8;
    p->radius1 = p->radius2 = 1.2 * std::sqrt(2.0) * 1000.0;
    QElapsedTimer timer;
    timer.start();
    runGrid<OvEstNearestNeighbor>(state, std::move(p));
    const double ours = timer.nsecsElapsed() / 1e9 / static_cast<double>(state.iterations());
    if (const double peer = scipyNearestSeconds(); peer > 0.0)
        state.counters["vs_scipy"] = ours / peer;
}

// What the triangulation run does: Delaunay of the samples, then each triangle's plane.
void BM_TriangulationLinear(benchmark::State& state)
{
    for (auto _ : state) {
        OvEstLinearTriangulation estimator;
        auto p = std::make_unique<OvEstLinearTriangulationParam>();
        p->xMax = p->yMax = 1000.0;
        p->xNodeCount = p->yNodeCount = kNodes;
        p->dataLimit.SetLimit(0, 0, -1e9, 1000, 1000, 1e9);
        estimator.SetParameter(std::move(p));
        std::vector<OvIndexTriangle> triangles;
        OvDelaunayTracer().Triangulate(points(), triangles);
        OvTDataMatrix2D<double> matrix;
        matrix.Create(kNodes, kNodes);
        for (const OvIndexTriangle& t : triangles)
            estimator.InterpolateTriangle(points()[t.v[0]], points()[t.v[1]], points()[t.v[2]], matrix);
        benchmark::DoNotOptimize(matrix.data.get());
    }
}

// GDAL's gdal_grid on the same points, wall time of the whole command.
void BM_GdalGrid(benchmark::State& state, const char* algorithm)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gdal_grid"));
    if (tool.isEmpty()) {
        state.SkipWithError("gdal_grid is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("points.csv"));
    const QString vrt = dir.filePath(QStringLiteral("points.vrt"));
    {
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        QTextStream out(&f);
        out.setRealNumberPrecision(17);
        out << "x,y,z\n";
        for (const Ov3DPoint& p : points())
            out << p.x << ',' << p.y << ',' << p.z << '\n';
        QFile v(vrt);
        v.open(QIODevice::WriteOnly);
        QTextStream vo(&v);
        vo << "<OGRVRTDataSource><OGRVRTLayer name=\"points\"><SrcDataSource>" << csv
           << "</SrcDataSource><SrcLayer>points</SrcLayer><GeometryType>wkbPoint</GeometryType>"
              "<GeometryField encoding=\"PointFromColumns\" x=\"x\" y=\"y\" z=\"z\"/></OGRVRTLayer></OGRVRTDataSource>\n";
    }
    const QStringList args{QStringLiteral("-q"), QStringLiteral("-a"), QString::fromLatin1(algorithm),
                           QStringLiteral("-txe"), QStringLiteral("0"), QStringLiteral("1000"),
                           QStringLiteral("-tye"), QStringLiteral("0"), QStringLiteral("1000"),
                           QStringLiteral("-outsize"), QString::number(kNodes), QString::number(kNodes),
                           QStringLiteral("-of"), QStringLiteral("GTiff"), QStringLiteral("-l"), QStringLiteral("points"),
                           vrt, dir.filePath(QStringLiteral("out.tif"))};
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(tool, args);
        process.waitForFinished(-1);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (process.exitCode() != 0)
            state.SkipWithError("gdal_grid failed");
    }
}
} // namespace

BENCHMARK(BM_InverseDistance16)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_InverseDistanceSectors)->ArgsProduct({{0, 1}, {8, 4}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LocalPlaneSectors)->ArgsProduct({{0, 1}, {8}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MovingAverage16)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_NearestNeighbor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_NearestNeighborMostlyBlank)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ScipyNearest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_NearestNeighborProposedSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TriangulationLinear)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_OrdinaryKrigingSpherical16)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_RadialBasisMultiquadric16)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LocalPolynomial2_16)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_GdalGrid, invdistnn16, "invdistnn:power=2:max_points=16:min_points=16:radius=50")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_GdalGrid, average, "average:radius1=20:radius2=20:min_points=1")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_GdalGrid, nearest, "nearest:radius1=20:radius2=20")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_GdalGrid, linear, "linear:radius=0")
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
