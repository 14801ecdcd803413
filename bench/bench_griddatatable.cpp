// Opens the grid data table on a 4000 x 4000 grid and scrolls to its last cell: the
// table reads only the rows it shows, so neither step grows with the grid.
#include "OvDlg2DGridDataTable.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Qt allows one application object per process, so it is made on the first call and kept.
// QApplication holds on to argc and argv for its whole life, hence the statics.
QApplication* application()
{
    static int argc = 1;
    static char name[] = "bench_griddatatable";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app;
    if (!app) {
        // The platform is chosen while QApplication is constructed, so this must come first; a
        // value already set wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    }
    return app.get();
}

OvTDataMatrix2D<double> grid(quint32 n)
{
    OvTDataMatrix2D<double> m;
    m.Create(n, n);
    // Values climb from 0 to 488 in halves, then restart: cell 976 holds 488, cell 977 holds 0.
    for (size_t i = 0; i < m.GetCellCount(); ++i)
        m.data[i] = double(i % 977) * 0.5;
    return m;
}

void BM_GridDataTableOpenAndScroll(benchmark::State& state)
{
    application();
    const OvTDataMatrix2D<double> source = grid(quint32(state.range(0)));
    for (auto _ : state) {
        // SetData consumes its matrix, so each pass needs a new copy; copying 128 MB of doubles
        // stays out of the time.
        state.PauseTiming();
        OvTDataMatrix2D<double> copy = source;
        state.ResumeTiming();
        OvDlg2DGridDataTable dialog;
        // The dialog is on the stack, so Qt must not delete it on closing.
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.SetData(std::move(copy));
        dialog.show();
        QTableView* table = dialog.GetTable();
        table->scrollTo(table->model()->index(table->model()->rowCount() - 1, table->model()->columnCount() - 1));
        // Runs the pending events, so the layout and painting they bring are timed too.
        QApplication::processEvents();
        benchmark::DoNotOptimize(table->model()->index(table->model()->rowCount() - 1, 0).data());
    }
}
BENCHMARK(BM_GridDataTableOpenAndScroll)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace
