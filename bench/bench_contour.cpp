// Contour tracing at scale, timed beside its peers in the same run.
// BM_GridTracer traces a 4000 x 4000 grid of rolling hills with a blank hole at 26 levels
// with the grid tracer. Before its own iterations it times the peers once on the same
// grid and levels: gdal_contour (the whole command, reading the grid from a raw file and
// keeping the lines in memory) and, when Debian's python3 has it, contourpy with its
// threaded algorithm (the tracing alone, timed inside the script). The counters give
// each peer's time and the ratio of ours to gdal_contour's. BM_MeshTracer builds the
// triangle network of a 1000 x 1000 grid and traces it at 50 levels; BM_MeshLevels
// traces only.
#include "OvContourGridTracer.h"
#include "OvContourLevelRunner.h"
#include "OvContourMesh.h"
#include "OvContourMeshTracer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kBlank = 1.70141e38;

// Rolling hills with a blank hole: many closed and open curves per level.
std::vector<double> hills(int n)
{
    std::vector<double> values(size_t(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double x = i * 12.0 / n, y = j * 12.0 / n;
            values[size_t(j) * n + i] = 50 + 20 * std::sin(x) * std::cos(y) + 10 * std::sin(2.7 * x + 1.3 * y);
        }
    for (int j = n / 3; j < n / 3 + n / 20; ++j)
        for (int i = n / 2; i < n / 2 + n / 20; ++i)
            values[size_t(j) * n + i] = kBlank;
    return values;
}

std::vector<double> levels(int count, double low, double high)
{
    std::vector<double> out;
    for (int k = 0; k < count; ++k)
        out.push_back(low + (high - low) * (k + 0.5) / count);
    return out;
}

QStringList levelTexts(const std::vector<double>& values)
{
    QStringList texts;
    for (double v : values)
        texts << QString::number(v, 'g', 17);
    return texts;
}

// The grid as raw doubles with an ENVI header, which GDAL and numpy both read.
bool writeRaw(const QString& path, const std::vector<double>& values, int n)
{
    QFile raw(path + QStringLiteral(".raw"));
    if (!raw.open(QIODevice::WriteOnly) ||
        raw.write(reinterpret_cast<const char*>(values.data()), qint64(values.size() * sizeof(double))) !=
            qint64(values.size() * sizeof(double)))
        return false;
    QFile header(path + QStringLiteral(".hdr"));
    if (!header.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&header);
    out << "ENVI\nsamples = " << n << "\nlines = " << n
        << "\nbands = 1\nheader offset = 0\nfile type = ENVI Standard\ndata type = 5\ninterleave = bsq\n"
           "byte order = 0\ndata ignore value = "
        << QString::number(kBlank, 'g', 17) << "\n";
    return true;
}

// Seconds gdal_contour takes for the levels, or a negative number without it.
double timeGdalContour(const QString& raw, const std::vector<double>& steps)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gdal_contour"));
    if (tool.isEmpty())
        return -1;
    QStringList args{QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("Memory"), QStringLiteral("-fl")};
    args << levelTexts(steps) << raw << QStringLiteral("contours");
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

// Seconds contourpy's threaded tracer takes, timed inside the script, or a negative
// number when Debian's python3 lacks it.
double timeContourpy(const QString& raw, int n, const std::vector<double>& steps)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo::exists(python))
        return -1;
    const QString script = QStringLiteral(
        "import sys, time\n"
        "import numpy as np, contourpy\n"
        "n = int(sys.argv[2]); blank = float(sys.argv[3])\n"
        "z = np.fromfile(sys.argv[1], dtype='<f8').reshape(n, n)\n"
        "z = np.ma.masked_where(np.abs(z - blank) < 1e-6, z)\n"
        "levels = [float(v) for v in sys.argv[4:]]\n"
        "t = time.perf_counter()\n"
        "g = contourpy.contour_generator(z=z, name='threaded', thread_count=0)\n"
        "lines = [g.lines(v) for v in levels]\n"
        "print(time.perf_counter() - t)\n");
    QProcess process;
    QStringList args{QStringLiteral("-c"), script, raw, QString::number(n), QString::number(kBlank, 'g', 17)};
    args << levelTexts(steps);
    process.start(python, args);
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    bool ok = false;
    const double seconds = QString::fromLatin1(process.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}

void BM_GridTracer(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<double> values = hills(n);
    const std::vector<double> steps = levels(26, 20, 80);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("hills"));
    double gdal = -1, contourpy = -1;
    if (dir.isValid() && writeRaw(base, values, n)) {
        gdal = timeGdalContour(base + QStringLiteral(".raw"), steps);
        contourpy = timeContourpy(base + QStringLiteral(".raw"), n, steps);
    }
    size_t points = 0;
    QElapsedTimer total;
    total.start();
    for (auto _ : state) {
        OvContourGridTracer tracer;
        std::vector<OvContourGridTracer::LevelCurves> result;
        tracer.Run(values.data(), n, n, kBlank, 20, 80, steps, result);
        points = 0;
        for (const auto& level : result)
            for (const auto& curve : level)
                points += curve.points.size();
        benchmark::DoNotOptimize(points);
    }
    const double ours = total.nsecsElapsed() / 1e9 / double(state.iterations());
    state.counters["points"] = double(points);
    if (gdal > 0) {
        state.counters["gdal_contour_ms"] = gdal * 1000;
        state.counters["ratio_to_gdal"] = ours / gdal;
    } else {
        state.SetLabel("gdal_contour not installed: no peer figure");
    }
    if (contourpy > 0) {
        state.counters["contourpy_ms"] = contourpy * 1000;
        state.counters["ratio_to_contourpy"] = ours / contourpy;
    }
}
BENCHMARK(BM_GridTracer)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_MeshTracer(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<double> values = hills(n);
    const std::vector<double> steps = levels(50, 20, 80);
    for (auto _ : state) {
        OvContourMesh mesh;
        mesh.BuildFromGrid(values.data(), quint32(n), quint32(n), 0, 0, 1, 1, kBlank);
        std::vector<size_t> counts(steps.size());
        OvRunContourLevels(
            int(steps.size()), 0,
            [&](int k) { counts[size_t(k)] = OvContourMeshTracer(mesh).TraceLevel(steps[size_t(k)]).size(); },
            nullptr, nullptr);
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BM_MeshTracer)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_MeshLevels(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<double> values = hills(n);
    const std::vector<double> steps = levels(50, 20, 80);
    OvContourMesh mesh;
    mesh.BuildFromGrid(values.data(), quint32(n), quint32(n), 0, 0, 1, 1, kBlank);
    for (auto _ : state) {
        std::vector<size_t> counts(steps.size());
        OvRunContourLevels(
            int(steps.size()), 0,
            [&](int k) { counts[size_t(k)] = OvContourMeshTracer(mesh).TraceLevel(steps[size_t(k)]).size(); },
            nullptr, nullptr);
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BM_MeshLevels)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
