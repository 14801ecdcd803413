// Writing and reading a 4000 x 4000 grid value file (128 MB of doubles), and a
// thin sub-sampled read of the same file.
//
// The peer figure: the same cells written as a Surfer 7 binary grid and read by
// GDAL ("gdalinfo -checksum" reads and sums every value). Its time includes
// starting the program; BM_GdalOpenOnly measures that start and the header read
// alone. Without gdalinfo on the PATH the GDAL rows say so and ours still run.
#include "OvTDataMatrix2DFile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <chrono>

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
        benchmark::DoNotOptimize(m.data.get());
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
        benchmark::DoNotOptimize(m.data.get());
    }
}
BENCHMARK(BM_ReadGrid4000EveryTenth)->Unit(benchmark::kMillisecond)->UseRealTime();

template <class V>
void appendLittleEndian(QByteArray& bytes, V value)
{
    uchar raw[sizeof(V)];
    qToLittleEndian(value, raw);
    bytes.append(reinterpret_cast<const char*>(raw), int(sizeof(V)));
}

// Surfer 7 binary grid: a "DSRB" header section (version 1), a "GRID" section
// (rows, columns, lower-left x and y, spacings, value range, rotation, blank
// value) and a "DATA" section with the rows from the lowest y up, as the grid
// value file stores them.
bool writeSurfer7Grid(const QString& fileName, const OvTDataMatrix2D<double>& m)
{
    const qint64 cellBytes = qint64(m.GetCellCount() * sizeof(double));
    QByteArray header("DSRB");
    appendLittleEndian<quint32>(header, 4);
    appendLittleEndian<qint32>(header, 1);
    header.append("GRID");
    appendLittleEndian<quint32>(header, 72);
    appendLittleEndian<qint32>(header, qint32(m.rows));
    appendLittleEndian<qint32>(header, qint32(m.cols));
    for (double field : {0.0, 0.0, 25.0, 25.0, m.GetMinValue(), m.GetMaxValue(), 0.0, m.invalidValue})
        appendLittleEndian<double>(header, field);
    header.append("DATA");
    appendLittleEndian<quint32>(header, quint32(cellBytes));
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(header) == header.size() &&
           file.write(reinterpret_cast<const char*>(m.data.get()), cellBytes) == cellBytes;
}

QString gdalinfoProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("gdalinfo"));
}

// Runs gdalinfo with arguments once; false unless it ran, succeeded and printed expected.
bool runGdalinfo(const QString& program, const QStringList& arguments, const QByteArray& expected)
{
    QProcess gdal;
    gdal.start(program, arguments);
    if (!gdal.waitForFinished(60000) || gdal.exitStatus() != QProcess::NormalExit || gdal.exitCode() != 0)
        return false;
    return gdal.readAllStandardOutput().contains(expected);
}

// Times one gdalinfo run per iteration on the Surfer 7 copy of the survey grid.
void timeGdal(benchmark::State& state, const QStringList& options, const QByteArray& expected)
{
    const QString program = gdalinfoProgram();
    if (program.isEmpty()) {
        state.SkipWithError("GDAL is not installed (no gdalinfo on the PATH): no peer figure");
        return;
    }
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bench.grd"));
    if (!writeSurfer7Grid(fileName, surveyGrid())) {
        state.SkipWithError("Surfer 7 grid write failed");
        return;
    }
    const QStringList arguments = options + QStringList{fileName};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = runGdalinfo(program, arguments, expected);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ok) {
            state.SkipWithError("gdalinfo failed on the Surfer 7 grid");
            break;
        }
    }
}

void BM_GdalReadSurfer7Grid4000(benchmark::State& state)
{
    timeGdal(state, {QStringLiteral("-checksum")}, "Checksum=");
    state.SetBytesProcessed(state.iterations() * qint64(kSide) * kSide * qint64(sizeof(double)));
}
BENCHMARK(BM_GdalReadSurfer7Grid4000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_GdalOpenOnly(benchmark::State& state)
{
    timeGdal(state, {}, "Size is 4000, 4000");
}
BENCHMARK(BM_GdalOpenOnly)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
