/*
 * Times an external program from launch to exit and fills a repeatable grid with its matching
 * extent and data range for benchmarks.
 */
#include "OvBenchPeer.h"

#include "OvSurfaceInfo.h"

#include <QProcess>
#include <QStandardPaths>

#include <chrono>

void OvTimePeerProgram(benchmark::State& state, const QString& name, const QStringList& arguments,
                       const QProcessEnvironment& environment)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) {
        state.SkipWithError("GDAL is not installed: no peer figure");
        return;
    }
    for (auto _ : state) {
        QProcess peer;
        peer.setProcessEnvironment(environment);
        // The clock starts once the process object is set up. The time counts only in benchmarks
        // registered with UseManualTime().
        const auto start = std::chrono::steady_clock::now();
        peer.start(program, arguments);
        // waitForFinished() is false when the program does not start or runs beyond ten minutes. A
        // crash or a non-zero exit code fails as well.
        const bool ok = peer.waitForFinished(600000) && peer.exitStatus() == QProcess::NormalExit &&
                        peer.exitCode() == 0;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ok) {
            state.SkipWithError("the GDAL program failed");
            break;
        }
    }
}

void OvFillSurveyGrid(quint32 side, double blank, OvTDataMatrix2D<double>& values, OvSurfaceInfo& info)
{
    values.invalidValue = blank;
    values.Create(side, side);
    // Cells 0, 97, 194 and so on are blank. The others climb by 0.34157 per cell and start over
    // every 1000 cells.
    for (size_t i = 0; i < values.GetCellCount(); ++i)
        values.data[i] = (i % 97 == 0) ? values.invalidValue : 1706.8571390555 + double(i % 1000) * 0.34157;
    info.colCount = info.rowCount = side;
    info.xMin = 403500;
    // There is one gap fewer than nodes: 5 nodes span 100. side must be at least 1, as side - 1 is
    // unsigned and wraps at 0.
    info.xMax = 403500 + 25.0 * (side - 1);
    info.yMin = 4788712.55;
    info.yMax = 4788712.55 + 25.0 * (side - 1);
    info.dataMin = values.GetMinValue();
    info.dataMax = values.GetMaxValue();
}
