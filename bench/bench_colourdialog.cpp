// A 4000 x 4000 surface (16 million nodes) shown in a 3D window of 1400 x 800 with Mesa's
// software renderer, its colour map changed again and again: through the properties
// dialog (another colour map picked on its Colormap page, which "Real Time Display"
// applies, then Apply clicked), or through the view settings directly (the view info's
// colour map set and the view told, as a tool does). Each change waits until the new
// colours are drawn. Reported: resident memory above that before the surface was shown,
// at rest before the first change and after 10, 20 and 50 changes, each also once the
// allocator has given back the free memory it holds (malloc_trim), which tells memory
// kept from memory left in pieces, and the heap in use (malloc's own count), which tells
// what the program keeps from what the GL driver maps. Each way runs in its own child
// process.
// Without a display the program runs itself again under xvfb-run.
#include "Ov3DObjectViewinfo.h"
#include "Ov3DWindow.h"
#include "OvConfigProperties.h"
#include "OvGl3DSceneViewer.h"
#include "OvGl3DViewBridge.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlSurfaceLevelsBuilder.h"
#include "OvGlWindowTestSupport.h"
#include "OvObjBuildersMgr.h"
#include "OvObjNode.h"
#include "OvPageColormap.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvTreeViewItem.h"
#include "OvUiTestFixture.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr quint32 kSide = 4000;
constexpr double kBlank = 1.70141e38;
constexpr qint64 kWindowId = 301;
constexpr int kMarks[] = {10, 20, 50};

struct Figures
{
    bool ok = false;
    double restMegabytes = 0, restTrimmedMegabytes = 0, restHeapMegabytes = 0;
    // After 10, 20 and 50 changes.
    double megabytes[3] = {0, 0, 0}, trimmedMegabytes[3] = {0, 0, 0}, heapMegabytes[3] = {0, 0, 0};
};

// VmRSS of /proc/self/status in MiB; 0 when it cannot be read.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The heap in use: small blocks and blocks mapped on their own, over all arenas.
double heapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1048576.0;
}

std::unique_ptr<OvSurface> surveySurface()
{
    auto surface = std::make_unique<OvSurface>();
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

// Shows the survey in a 3D window, changes its colours 50 times and measures; runs in a
// child process.
Figures measure(bool throughDialog, int argc, char** argv)
{
    Figures figures;
    OvUiTestApplication app(argc, argv);
    app.SetRoute(new OvGlWindowTestRoute(OvGlWindowTestRoute::e3D, [](qint64 id, OvMdiArea* area) -> OvWindowBase* {
        return new Ov3DWindow(id, area);
    }));
    OvTestMainWindow main;
    OvTestTree data(1, true, &main);
    main.resize(1400, 800);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return figures;
    OvUiTestProject project;
    auto* window = dynamic_cast<Ov3DWindow*>(GetMdiWindowsManager()->SlotNewWindow(1001, kWindowId));
    OvGl3DSceneViewer* viewer = window ? window->GetGl3DViewBridge()->GetGl3DSceneViewer() : nullptr;
    if (!viewer || !ovShowMaximized(window, viewer))
        return figures;
    OvGlSceneObjectsMgr* scene = window->GetGl3DViewBridge()->GetGlSceneObjectsMgr();
    const qint64 bridgeId = window->GetCurrentViewBridge()->GetBridgeID();

    const double before = residentMegabytes(), heapBefore = heapMegabytes();
    std::unique_ptr<OvSurface> surface = surveySurface();
    OvObjNode* node = data.AddItem(nullptr, QStringLiteral("grid"), surface->GetID())->GetEmbedNode();
    node->SetEmbedObject(surface.get());
    auto* info = dynamic_cast<Ov3DObjectViewinfo*>(node->GetViewInfo(kWindowId, bridgeId));
    if (!info)
        return figures;
    info->SetColorInDataRange(false);
    info->SetDisplayMaxMin(852.5, 772.5);
    window->GetCurrentViewBridge()->SetObjectVisible(node, true);
    auto* builder = dynamic_cast<OvGlSurfaceLevelsBuilder*>(scene->GetObjBuilderMgr()->GetBuilder(0));
    if (!builder)
        return figures;
    const OvGlGridLevels& levels = builder->GetLevels();
    const auto drawn = [&] {
        viewer->update();
        QTest::qWait(30);
        return QTest::qWaitFor([&] { return !levels.IsBuilding() && !scene->IsFrameUnfinished(); }, 120000);
    };
    if (!drawn())
        return figures;

    OvConfigProperties* dialog = nullptr;
    OvPageColormap* colormap = nullptr;
    QPushButton* apply = nullptr;
    if (throughDialog) {
        OvDataPropertiesMgrBase* manager = GetViewsManager()->GetPropertiesSheetMgr();
        dialog = new OvConfigProperties(node, manager, &main);
        manager->OnEditProperties(node, kWindowId, bridgeId, dialog);
        colormap = ovPageOf<OvPageColormap>(dialog);
        apply = dialog->findChild<QPushButton*>(QStringLiteral("BtnApply"));
        if (!colormap || !apply)
            return figures;
    }
    const auto trimmed = [before] {
        malloc_trim(0);
        return residentMegabytes() - before;
    };
    figures.restMegabytes = residentMegabytes() - before;
    figures.restTrimmedMegabytes = trimmed();
    figures.restHeapMegabytes = heapMegabytes() - heapBefore;

    // The colours shown before the first change, to see that the changes reach the view.
    const std::vector<quint8> colours = levels.GetFinest() ? levels.GetFinest()->GetColors() : std::vector<quint8>();
    int mark = 0;
    for (int change = 1; change <= kMarks[2]; ++change) {
        // Two colour maps in turn, reversed every other time round.
        const int map = change % 2 == 0 ? 0 : 12;
        const bool reversed = (change / 2) % 2 == 1;
        if (throughDialog) {
            colormap->SetColormapReverse(reversed);
            colormap->SetCurColormapIndex(map);
            QTest::mouseClick(apply, Qt::LeftButton);
        } else {
            info->SetColorIndex(unsigned(map));
            info->SetReverseColormap(reversed);
            window->GetCurrentViewBridge()->UpdateViewInfo(node);
        }
        if (!drawn()) {
            qWarning("the new colours were not drawn within two minutes");
            return figures;
        }
        if (change == 1 && (!levels.GetFinest() || levels.GetFinest()->GetColors() == colours)) {
            qWarning("the first change did not reach the view");
            return figures;
        }
        if (change == kMarks[mark]) {
            figures.megabytes[mark] = residentMegabytes() - before;
            figures.trimmedMegabytes[mark] = trimmed();
            figures.heapMegabytes[mark] = heapMegabytes() - heapBefore;
            ++mark;
        }
    }
    delete dialog;
    GetMdiWindowsManager()->SlotCloseAllWindow();
    figures.ok = true;
    return figures;
}

int g_argc = 0;
char** g_argv = nullptr;

// Runs measure in a child process and reads its figures back.
bool inChild(bool throughDialog, Figures& figures)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        close(pipeEnds[0]);
        const Figures measured = measure(throughDialog, g_argc, g_argv);
        const ssize_t written = write(pipeEnds[1], &measured, sizeof measured);
        _exit(written == ssize_t(sizeof measured) ? 0 : 1);
    }
    close(pipeEnds[1]);
    const ssize_t got = read(pipeEnds[0], &figures, sizeof figures);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got == ssize_t(sizeof figures) && WIFEXITED(status) && WEXITSTATUS(status) == 0 && figures.ok;
}

void BM_ColourChangesMemory(benchmark::State& state)
{
    const bool throughDialog = state.range(0) != 0;
    Figures figures;
    for (auto _ : state) {
        if (!inChild(throughDialog, figures)) {
            state.SkipWithError("the drawing process failed");
            return;
        }
        state.SetIterationTime(1);
    }
    state.SetLabel(throughDialog ? "through the properties dialog, Apply" : "through the view settings");
    state.counters["rest_MB"] = figures.restMegabytes;
    state.counters["rest_trimmed_MB"] = figures.restTrimmedMegabytes;
    state.counters["rest_heap_MB"] = figures.restHeapMegabytes;
    for (int k = 0; k < 3; ++k) {
        const std::string after = "after_" + std::to_string(kMarks[k]);
        state.counters[after + "_MB"] = figures.megabytes[k];
        state.counters[after + "_trimmed_MB"] = figures.trimmedMegabytes[k];
        state.counters[after + "_heap_MB"] = figures.heapMegabytes[k];
    }
}
BENCHMARK(BM_ColourChangesMemory)->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // Mesa's software renderer, on an X display of its own when there is none.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (!getenv("DISPLAY") || !*getenv("DISPLAY")) {
        std::string self = "/proc/self/exe";
        char path[4096] = {};
        const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        if (n > 0)
            self.assign(path, size_t(n));
        static char xvfb[] = "xvfb-run", auto_[] = "-a", server[] = "-s", screen[] = "-screen 0 1600x1000x24";
        std::vector<char*> args = {xvfb, auto_, server, screen, &self[0]};
        for (int i = 1; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp(xvfb, args.data());
        std::fprintf(stderr, "bench_colourdialog: no DISPLAY and xvfb-run cannot be started\n");
        return 1;
    }
    g_argc = 1;
    g_argv = argv;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
