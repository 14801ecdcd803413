// A 4000 x 4000 surface (16 million nodes) in a 3D window of the application itself: its
// main window, managers and plug-ins (from plugins/ beside the program), the surface added
// to the data tree as a load leaves it, a 3D window opened from the Window menu and the
// surface ticked in the data tree. Its colour map is then changed again and again, drawn
// by Mesa's software renderer: through the properties dialog opened from the data tree's
// context menu (another colour map picked on its Colormap page, which "Real Time Display"
// applies, then Apply clicked), or through the view settings directly (the view info's
// colour map set and the view told, as a tool does); a third way changes nothing and only
// draws the view again, once a step. Each step waits until the view is drawn. Reported:
// resident memory above that before the first step, after 10, 20 and 50 steps, each also
// once the allocator has given back the free memory it holds (malloc_trim), which tells
// memory kept from memory left in pieces, the heap in use (malloc's own count over all
// arenas) and the frames drawn. Each way runs in its own child process.
// Without a display the program runs itself again under xvfb-run.
#include "Ov3DObjectViewinfo.h"
#include "OrveApplication.h"
#include "OrveMainWindow.h"
#include "OrveMessageRoute.h"
#include "OvBenchProcess.h"
#include "OvColorDockWidget.h"
#include "OvConfigProperties.h"
#include "OvDataTreeView.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlViewsBridge.h"
#include "OvMdiArea.h"
#include "OvObjNode.h"
#include "OvPageColormap.h"
#include "OvPanelDataObjects.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvTreeViewItem.h"
#include "OvUiPrompts.h"
#include "OvViewsManager.h"
#include "OvWindowBase.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr quint32 kSide = 4000;
constexpr double kBlank = 1.70141e38;
constexpr int kMarks[] = {10, 20, 50};

// How the colours are changed, or only the view drawn again.
enum EWay { eDialog, eViewSettings, eRedrawOnly };

struct Figures
{
    bool ok = false;
    double restTrimmedMegabytes = 0;
    // After 10, 20 and 50 steps, above the resident memory before the first.
    double megabytes[3] = {0, 0, 0}, trimmedMegabytes[3] = {0, 0, 0}, heapMegabytes[3] = {0, 0, 0};
    quint64 frames[3] = {0, 0, 0};
};

// The heap in use: small blocks and blocks mapped on their own, over all arenas.
double heapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1048576.0;
}

OvSurface* surveySurface()
{
    auto* surface = new OvSurface;
    surface->SetID(OvObject::CreateUniqueID());
    surface->SetName(QStringLiteral("Survey"));
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    const double x0 = 4788712.55, y0 = 5921003.25, step = 12.5;
    info->colCount = info->rowCount = kSide;
    info->xMin = info->originX = info->rowEndX = x0;
    info->yMin = info->originY = info->colEndY = y0;
    info->xMax = info->colEndX = x0 + (kSide - 1) * step;
    info->yMax = info->rowEndY = y0 + (kSide - 1) * step;
    info->dataMin = 772.5;
    info->dataMax = 852.5;
    info->limit.SetLimit(info->xMin, info->yMin, info->dataMin, info->xMax, info->yMax, info->dataMax);
    surface->SetInvalidValue(kBlank);
    OvTDataMatrix2D<double> matrix;
    matrix.invalidValue = kBlank;
    matrix.Create(kSide, kSide);
    for (qint64 r = 0; r < kSide; ++r)
        for (qint64 c = 0; c < kSide; ++c)
            matrix.data[size_t(r * kSide + c)] = 812.5 + 40 * std::sin(r * 0.01) * std::cos(c * 0.013);
    surface->SetGridDataArray(matrix);
    return surface;
}

// The context menu's action with the text, triggered where the user picks it.
QString s_menuChoice;

// Shows the survey in a 3D window of the application, changes its colours 50 times and
// measures; runs in a child process.
Figures measure(EWay way, int argc, char** argv)
{
    Figures figures;
    OrveApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    OvUiPrompts::SetMessageBoxHook(
        [](OvUiPrompts::EBoxKind, QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::No;
        });
    OvUiPrompts::SetMenuHook([](QMenu* menu) -> QAction* {
        for (QAction* action : menu->actions()) {
            if (action->text() == s_menuChoice) {
                action->trigger();
                return action;
            }
        }
        return nullptr;
    });
    OrveMainWindow main(QMap<QString, QSize>(), nullptr, Qt::WindowFlags());
    main.resize(1600, 1000);
    main.show();
    auto* route = dynamic_cast<OrveMessageRoute*>(GetMessageRoute());
    if (!QTest::qWaitForWindowExposed(&main, 60000) || !route || !route->NewProject(false))
        return figures;

    OvTreeViewItem* item = GetViewsManager()->slotAddDataObj(surveySurface());
    QAction* new3D = nullptr;
    for (QAction* action : main.GetWindowMenu()->actions()) {
        if (action->text() == QStringLiteral("New 3&D Window"))
            new3D = action;
    }
    if (!item || !new3D)
        return figures;
    new3D->trigger();
    auto* window = qobject_cast<OvWindowBase*>(main.GetMdiArea()->currentSubWindow());
    auto* bridge = window ? dynamic_cast<OvGlViewsBridge*>(window->GetCurrentViewBridge()) : nullptr;
    OvGlSceneObjectsMgr* scene = bridge ? bridge->GetGlSceneObjectsMgr() : nullptr;
    if (!scene || !QTest::qWaitForWindowExposed(window, 60000))
        return figures;
    OvDataTreeView* tree = static_cast<OvPanelDataObjects*>(main.GetDock(QStringLiteral("Data"))->widget())->GetTreeView();
    tree->setCurrentItem(item);
    QTest::keyClick(tree, Qt::Key_Space);
    OvObjNode* node = item->GetEmbedNode();
    auto* info = dynamic_cast<Ov3DObjectViewinfo*>(node->GetViewInfo(window->GetWindowID(), bridge->GetBridgeID()));
    if (!info)
        return figures;
    // Drawn: the view asked again, no worker of the levels busy and no frame left unfinished.
    const auto drawn = [&] {
        const auto idle = [&] {
            return QThreadPool::globalInstance()->activeThreadCount() == 0 && !scene->IsFrameUnfinished();
        };
        for (int round = 0; round < 2; ++round) {
            window->update();
            for (QWidget* widget : window->findChildren<QWidget*>())
                widget->update();
            QTest::qWait(50);
            if (!QTest::qWaitFor(idle, 120000))
                return false;
        }
        return true;
    };
    if (!drawn())
        return figures;

    OvConfigProperties* dialog = nullptr;
    OvPageColormap* colormap = nullptr;
    QPushButton* apply = nullptr;
    if (way == eDialog) {
        s_menuChoice = QStringLiteral("Properties...");
        QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, tree->visualItemRect(item).center());
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<OvConfigProperties*>(widget); shown && shown->isVisible())
                dialog = shown;
        }
        colormap = dialog ? dialog->findChild<OvPageColormap*>() : nullptr;
        apply = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("BtnApply")) : nullptr;
        if (!colormap || !apply)
            return figures;
    }
    const auto trimmed = [] {
        malloc_trim(0);
        return OvStatusMegabytes("VmRSS");
    };
    const double before = OvStatusMegabytes("VmRSS"), heapBefore = heapMegabytes();
    figures.restTrimmedMegabytes = trimmed() - before;
    const quint64 framesBefore = scene->GetFrameSerial();

    int mark = 0;
    for (int step = 1; step <= kMarks[2]; ++step) {
        // Two colour maps in turn, reversed every other time round.
        const int map = step % 2 == 0 ? 0 : 12;
        const bool reversed = (step / 2) % 2 == 1;
        if (way == eDialog) {
            colormap->SetColormapReverse(reversed);
            colormap->SetCurColormapIndex(map);
            QTest::mouseClick(apply, Qt::LeftButton);
        } else if (way == eViewSettings) {
            info->SetColorIndex(unsigned(map));
            info->SetReverseColormap(reversed);
            bridge->UpdateViewInfo(node);
        }
        if (!drawn()) {
            qWarning("the view was not drawn within two minutes");
            return figures;
        }
        if (way != eRedrawOnly && (info->GetColorIndex() != unsigned(map) || info->IsReverseColormap() != reversed)) {
            qWarning("the change did not reach the view");
            return figures;
        }
        if (step == kMarks[mark]) {
            figures.megabytes[mark] = OvStatusMegabytes("VmRSS") - before;
            figures.heapMegabytes[mark] = heapMegabytes() - heapBefore;
            figures.trimmedMegabytes[mark] = trimmed() - before;
            figures.frames[mark] = scene->GetFrameSerial() - framesBefore;
            ++mark;
        }
    }
    figures.ok = true;
    return figures;
}

int g_argc = 0;
char** g_argv = nullptr;

// Runs measure in a child process and reads its figures back.
bool inChild(EWay way, Figures& figures)
{
    return OvMeasureInChild([way] { return measure(way, g_argc, g_argv); }, figures) && figures.ok;
}

void BM_ColourChangesMemory(benchmark::State& state)
{
    const auto way = EWay(state.range(0));
    Figures figures;
    for (auto _ : state) {
        if (!inChild(way, figures)) {
            state.SkipWithError("the drawing process failed");
            return;
        }
        state.SetIterationTime(1);
    }
    state.SetLabel(way == eDialog         ? "through the properties dialog, Apply"
                   : way == eViewSettings ? "through the view settings"
                                          : "no change, the view drawn again");
    state.counters["rest_trimmed_MB"] = figures.restTrimmedMegabytes;
    for (int k = 0; k < 3; ++k) {
        const std::string after = "after_" + std::to_string(kMarks[k]);
        state.counters[after + "_MB"] = figures.megabytes[k];
        state.counters[after + "_trimmed_MB"] = figures.trimmedMegabytes[k];
        state.counters[after + "_heap_MB"] = figures.heapMegabytes[k];
        state.counters[after + "_frames"] = double(figures.frames[k]);
    }
}
BENCHMARK(BM_ColourChangesMemory)
    ->Arg(eDialog)
    ->Arg(eViewSettings)
    ->Arg(eRedrawOnly)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // Mesa's software renderer, on an X display of its own when there is none.
    OvUseSoftwareDisplay(argc, argv);
    g_argc = 1;
    g_argv = argv;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
