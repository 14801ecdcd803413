// Ordinary kriging with a spherical model and a nugget, ours beside R gstat's krige()
// on the same samples, nodes and model, in the same run:
// - every point ("No Search"): 300, 1,000 and 6,000 samples onto 100 x 100 nodes (the one
//   system of every sample is factorised on every core);
// - the 16 nearest: 100,000 samples onto 500 x 500 nodes;
// - the building alone of the system of 6,000 and of 20,000 samples (no peer: gstat builds its
//   system inside krige()).
// Ours is the whole run as the gridding thread does it (search index, rows in parallel).
// gstat's time is that of krige() measured inside R (start-up and file reading left
// out); its predictions are read back and compared with ours (max_rel_diff). Without
// Rscript or the gstat package the peer rows say so and are skipped.
#include "OvEstKrig.h"
#include "OvGridRowRunner.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <random>

namespace {
constexpr double kSide = 1000.0;
constexpr double kSill = 900.0;
constexpr double kRange = 250.0;
constexpr double kNugget = 30.0;

struct Case
{
    size_t samples;
    quint32 nodes;
    quint64 neighbours; // 0: every point
};

std::vector<Ov3DPoint> makePoints(size_t n)
{
    std::mt19937_64 gen(2024 + n);
    std::uniform_real_distribution<double> u(0.0, kSide);
    std::vector<Ov3DPoint> v;
    v.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const double x = u(gen), y = u(gen);
        v.emplace_back(x, y, std::sin(x / 80.0) * std::cos(y / 120.0) * 100.0 + x * 0.05);
    }
    return v;
}

const std::vector<Ov3DPoint>& points(size_t n)
{
    static std::map<size_t, std::vector<Ov3DPoint>> cache;
    auto it = cache.find(n);
    if (it == cache.end())
        it = cache.emplace(n, makePoints(n)).first;
    return it->second;
}

// Node (c, r) at (c * side / (nodes - 1), r * side / (nodes - 1)), row by row.
double nodeAt(quint32 i, quint32 nodes)
{
    return i * (kSide / (nodes - 1));
}

// Our values per case, for the peer row to compare with.
std::map<size_t, std::vector<double>>& ours()
{
    static std::map<size_t, std::vector<double>> values;
    return values;
}

// The parameter of a case: the spherical model with its nugget, every point or the nearest.
std::unique_ptr<OvEstKrigParam> krigParam(Case c)
{
    auto p = std::make_unique<OvEstKrigParam>();
    p->xMax = p->yMax = kSide;
    p->xNodeCount = p->yNodeCount = c.nodes;
    p->dataLimit.SetLimit(0, 0, -1e9, kSide, kSide, 1e9);
    p->sectorCount = 1;
    p->maxEmptySectors = 1;
    if (c.neighbours == 0) {
        p->searchFlag = false;
    } else {
        p->minDataAll = p->maxDataAll = p->maxDataPerSector = c.neighbours;
        p->radius1 = p->radius2 = 2 * kSide;
    }
    auto model = std::make_unique<OvVarioVector>();
    auto sph = std::make_unique<OvVario>();
    sph->SetParameters(OvVario::eSpherical, kSill, kRange, 0, 0, 0, 1, 1);
    model->Append(std::move(sph));
    auto nugget = std::make_unique<OvVario>();
    nugget->SetParameters(OvVario::eNugget, kNugget, 0, 0, 0, 0, 1, 1);
    model->Append(std::move(nugget));
    p->SetVarioVector(std::move(model));
    return p;
}

OvEstimatorSamples sampleList(size_t n)
{
    OvEstimatorSamples list;
    for (const Ov3DPoint& p : points(n))
        list.emplace_back(p);
    return list;
}

void BM_OursOrdinaryKriging(benchmark::State& state, Case c)
{
    const OvEstimatorSamples list = sampleList(c.samples);
    const std::unique_ptr<OvEstKrigParam> p = krigParam(c);
    OvTDataMatrix2D<double> matrix;
    for (auto _ : state) {
        OvEstKrig estimator;
        estimator.SetParameter(p->Clone());
        estimator.SetSampleList(&list);
        matrix.invalidValue = p->targetInvalidValue;
        matrix.Create(c.nodes, c.nodes);
        OvGridRowRunner runner;
        runner.Run(estimator, *p, matrix);
        benchmark::DoNotOptimize(matrix.data.get());
    }
    ours()[c.samples] = std::vector<double>(matrix.data.get(), matrix.data.get() + matrix.GetCellCount());
    state.counters["samples"] = double(c.samples);
    state.counters["nodes"] = double(matrix.GetCellCount());
}

// The building of the system of every sample alone, as a "No Search" run makes it before any node
// (on every core): timed from the start to the first look at the stop request of the
// factorisation, where the run is stopped.
void BM_OursBuildEverySampleSystem(benchmark::State& state)
{
    const size_t n = size_t(state.range(0));
    const OvEstimatorSamples list = sampleList(n);
    const std::unique_ptr<OvEstKrigParam> p = krigParam(Case{n, 100, 0});
    for (auto _ : state) {
        OvEstKrig estimator;
        estimator.SetParameter(p->Clone());
        estimator.SetSampleList(&list);
        QString step;
        const auto start = std::chrono::steady_clock::now();
        auto built = start;
        estimator.SetStopCheck([&] {
            if (!step.startsWith(QLatin1String("Factorising")))
                return false;
            built = std::chrono::steady_clock::now();
            return true;
        });
        estimator.PrepareRun([&step](const QString& told, int) { step = told; });
        state.SetIterationTime(std::chrono::duration<double>(built - start).count());
    }
    state.counters["samples"] = double(n);
}

const char* kScript = R"(args <- commandArgs(TRUE)
suppressMessages(library(sp))
suppressMessages(library(gstat))
d <- read.csv(args[1])
g <- read.csv(args[2])
coordinates(d) <- ~x+y
coordinates(g) <- ~x+y
m <- vgm(psill = as.numeric(args[4]), model = "Sph", range = as.numeric(args[5]), nugget = as.numeric(args[6]))
nmax <- as.numeric(args[3])
t <- system.time(k <- if (nmax > 0) krige(z ~ 1, d, g, model = m, nmax = nmax, debug.level = 0)
                      else krige(z ~ 1, d, g, model = m, debug.level = 0))
writeLines(sprintf("%.17g", k$var1.pred), args[7])
cat(sprintf("%.6f\n", t[["elapsed"]]))
)";

bool writeCsv(const QString& path, const std::function<void(QTextStream&)>& rows)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&f);
    out.setRealNumberPrecision(17);
    out << "x,y,z\n";
    rows(out);
    return true;
}

void BM_PeerGstatKrige(benchmark::State& state, Case c)
{
    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    if (rscript.isEmpty()) {
        state.SkipWithError("Rscript is not installed: no gstat figure");
        return;
    }
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("krige.R"));
    const QString data = dir.filePath(QStringLiteral("data.csv"));
    const QString grid = dir.filePath(QStringLiteral("grid.csv"));
    const QString out = dir.filePath(QStringLiteral("pred.txt"));
    {
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly) || f.write(kScript) < 0) {
            state.SkipWithError("cannot write the R script");
            return;
        }
    }
    const bool written = writeCsv(data, [&](QTextStream& s) {
        for (const Ov3DPoint& p : points(c.samples))
            s << p.x << ',' << p.y << ',' << p.z << '\n';
    }) && writeCsv(grid, [&](QTextStream& s) {
        for (quint32 r = 0; r < c.nodes; ++r)
            for (quint32 col = 0; col < c.nodes; ++col)
                s << nodeAt(col, c.nodes) << ',' << nodeAt(r, c.nodes) << ",0\n";
    });
    if (!written) {
        state.SkipWithError("cannot write the samples");
        return;
    }
    const QStringList args{script,
                           data,
                           grid,
                           QString::number(c.neighbours),
                           QString::number(kSill, 'g', 17),
                           QString::number(kRange, 'g', 17),
                           QString::number(kNugget, 'g', 17),
                           out};
    for (auto _ : state) {
        QProcess r;
        r.start(rscript, args);
        if (!r.waitForFinished(600000) || r.exitStatus() != QProcess::NormalExit || r.exitCode() != 0) {
            state.SkipWithError("gstat failed (is r-cran-gstat installed?)");
            return;
        }
        bool ok = false;
        const double seconds = QString::fromLatin1(r.readAllStandardOutput()).trimmed().split('\n').last().toDouble(&ok);
        if (!ok) {
            state.SkipWithError("gstat gave no time");
            return;
        }
        state.SetIterationTime(seconds);
    }
    // The largest difference from our values, relative to the values' spread.
    QFile f(out);
    const auto it = ours().find(c.samples);
    if (it == ours().end() || !f.open(QIODevice::ReadOnly))
        return;
    const std::vector<double>& mine = it->second;
    double lo = mine.empty() ? 0 : mine.front(), hi = lo, worst = 0.0;
    size_t i = 0;
    while (!f.atEnd() && i < mine.size()) {
        const double v = f.readLine().trimmed().toDouble();
        worst = std::max(worst, std::fabs(v - mine[i]));
        lo = std::min(lo, mine[i]);
        hi = std::max(hi, mine[i]);
        ++i;
    }
    if (i == mine.size() && hi > lo)
        state.counters["max_rel_diff"] = worst / (hi - lo);
}

constexpr Case kEvery300{300, 100, 0};
constexpr Case kEvery1000{1000, 100, 0};
constexpr Case kEvery6000{6000, 100, 0};
constexpr Case kNearest16{100000, 500, 16};
} // namespace

BENCHMARK(BM_OursBuildEverySampleSystem)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_OursOrdinaryKriging, every_point_300, kEvery300)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_PeerGstatKrige, every_point_300, kEvery300)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_OursOrdinaryKriging, every_point_1000, kEvery1000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_PeerGstatKrige, every_point_1000, kEvery1000)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_OursOrdinaryKriging, every_point_6000, kEvery6000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_PeerGstatKrige, every_point_6000, kEvery6000)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_OursOrdinaryKriging, nearest_16, kNearest16)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_PeerGstatKrige, nearest_16, kNearest16)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
