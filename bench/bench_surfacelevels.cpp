// Drawing a 4000 x 4000 surface (16 million nodes, one in 97 blank) in a 1400 x 800 3D
// view with Mesa's software renderer, in full detail (every node each frame, as before
// levels of detail) and through the levels of detail. Each mode runs in its own child
// process so that its peak resident memory is its own; both are timed in the same run.
// Reported per mode: the first picture (from showing the surface to the frame drawn),
// the picture settled at rest, the mean of five frames while turning, peak memory and,
// for the levels, the share of pixels at rest that differ from the full-detail picture.
// Without a display the program runs itself again under xvfb-run.
#include "OvGl3DSurfaceBuilder.h"
#include "OvGlGridLevels.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlSceneSettingInfo.h"
#include "OvGlTestViewer.h"
#include "OvObjBuildersMgr.h"
#include "OvObjNode.h"
#include "OvSurface.h"
#include "OvSurface3DViewinfo.h"
#include "OvSurfaceInfo.h"
#include "OvUiTestFixture.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTest>

#include <GL/gl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr quint32 kSide = 4000;
constexpr double kBlank = 1.70141e38;
constexpr qint64 kWindowId = 10, kBridgeId = 11;

struct Figures
{
    double buildSeconds = 0, firstSeconds = 0, settledSeconds = 0, turnSeconds = 0, peakMegabytes = 0, differing = -1;
    int restLevel = 0, turnLevel = 0;
};

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

std::unique_ptr<OvSurface> surveySurface()
{
    auto surface = std::make_unique<OvSurface>();
    surface->SetID(OvObject::CreateUniqueID());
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
    // The survey grid of the array benchmark.
    for (qint64 r = 0; r < kSide; ++r)
        for (qint64 c = 0; c < kSide; ++c)
            matrix.data[size_t(r * kSide + c)] =
                (r * kSide + c) % 97 == 0 ? kBlank : 812.5 + 40 * std::sin(r * 0.01) * std::cos(c * 0.013);
    surface->SetGridDataArray(matrix);
    return surface;
}

double share(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1;
    qint64 differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            differ += std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24 ||
                      std::abs(qBlue(p) - qBlue(q)) > 24;
        }
    return double(differ) / (double(a.width()) * a.height());
}

void drawFrame(OvGlTestViewer& viewer)
{
    viewer.updateGL();
    glFinish();
}

// Shows the survey in a fresh view and measures; runs in a child process.
Figures measure(bool levels, int argc, char** argv)
{
    Figures figures;
    OvUiTestApplication app(argc, argv);
    app.SetRoute(new OvTestUiRoute);
    OvUiTestProject project;
    OvTestMainWindow main;
    if (!GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId))
        return figures;
    OvGlGridLevels::SetLevelsEnabled(levels);
    std::unique_ptr<OvSurface> surface = surveySurface();
    OvObjNode node;
    node.SetEmbedObject(surface.get());
    auto* info = dynamic_cast<OvSurface3DViewinfo*>(node.GetViewInfo(kWindowId, kBridgeId));
    info->SetColorInDataRange(false);
    info->SetDisplayMaxMin(852.5, 772.5);
    OvGlTestViewer viewer(kWindowId, kBridgeId);
    viewer.scene()->GetSceneSettingInfo()->m_bLighting = true;
    viewer.resize(1400, 800);
    viewer.show();
    if (!QTest::qWaitForWindowExposed(&viewer))
        return figures;
    viewer.makeCurrent();
    // A swap makes the software renderer take the window's size for its buffers.
    drawFrame(viewer);
    viewer.swapBuffers();
    viewer.makeCurrent();
    drawFrame(viewer);

    QElapsedTimer timer;
    timer.start();
    viewer.scene()->GetObjBuilderMgr()->UpdateBuilder(&node, true);
    figures.buildSeconds = timer.elapsed() / 1000.0;
    viewer.scene()->ViewAll();
    viewer.scene()->SetAxisRotation(-40, 1, 0, 0);
    drawFrame(viewer);
    figures.firstSeconds = timer.elapsed() / 1000.0;
    // The frames the builder asked for.
    QCoreApplication::processEvents();
    drawFrame(viewer);
    figures.settledSeconds = timer.elapsed() / 1000.0;
    auto* builder = dynamic_cast<OvGl3DSurfaceBuilder*>(viewer.scene()->GetObjBuilderMgr()->GetBuilder(0));
    figures.restLevel = builder ? builder->GetLevels().GetLastDrawnLevel() : -1;

    constexpr int kTurns = 5;
    timer.restart();
    for (int i = 0; i < kTurns; ++i) {
        viewer.scene()->NoteCameraMoving();
        viewer.scene()->SetAxisRotation(3, 0, 0, 1);
        drawFrame(viewer);
    }
    figures.turnSeconds = timer.elapsed() / 1000.0 / kTurns;
    figures.turnLevel = builder ? builder->GetLevels().GetLastDrawnLevel() : -1;
    figures.peakMegabytes = peakMegabytes();

    if (levels) {
        // The picture at rest beside the full-detail one of the same view.
        viewer.scene()->SetAxisRotation(-15, 0, 0, 1);
        QTest::qWait(OvGlSceneObjectsMgr::kStillMs + 50);
        drawFrame(viewer);
        QCoreApplication::processEvents();
        drawFrame(viewer);
        const QImage detail = viewer.scene()->GrabImage();
        OvGlGridLevels::SetLevelsEnabled(false);
        viewer.scene()->GetObjBuilderMgr()->UpdateBuilder(&node, true);
        drawFrame(viewer);
        figures.differing = share(detail, viewer.scene()->GrabImage());
    }
    viewer.scene()->GetObjBuilderMgr()->UpdateBuilder(&node, false);
    return figures;
}

int g_argc = 0;
char** g_argv = nullptr;

// Runs measure in a child process and reads its figures back.
bool inChild(bool levels, Figures& figures)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        close(pipeEnds[0]);
        const Figures measured = measure(levels, g_argc, g_argv);
        const ssize_t written = write(pipeEnds[1], &measured, sizeof measured);
        _exit(written == ssize_t(sizeof measured) ? 0 : 1);
    }
    close(pipeEnds[1]);
    const ssize_t got = read(pipeEnds[0], &figures, sizeof figures);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got == ssize_t(sizeof figures) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_SurfaceDrawing(benchmark::State& state)
{
    const bool levels = state.range(0) != 0;
    Figures figures;
    for (auto _ : state) {
        if (!inChild(levels, figures)) {
            state.SkipWithError("the drawing process failed");
            return;
        }
        state.SetIterationTime(figures.firstSeconds);
    }
    state.SetLabel(levels ? "levels of detail" : "full detail (before)");
    state.counters["arrays_s"] = figures.buildSeconds;
    state.counters["first_s"] = figures.firstSeconds;
    state.counters["settled_s"] = figures.settledSeconds;
    state.counters["turn_frame_s"] = figures.turnSeconds;
    state.counters["peak_RSS_MB"] = figures.peakMegabytes;
    state.counters["rest_level"] = figures.restLevel;
    state.counters["turn_level"] = figures.turnLevel;
    if (figures.differing >= 0)
        state.counters["rest_pixels_off_pct"] = figures.differing * 100;
}
BENCHMARK(BM_SurfaceDrawing)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Mesa's software renderer, on an X display of its own when there is none.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (!getenv("DISPLAY") || !*getenv("DISPLAY")) {
        std::vector<char*> args;
        std::string self = "/proc/self/exe";
        char path[4096] = {};
        const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        if (n > 0)
            self.assign(path, size_t(n));
        static char xvfb[] = "xvfb-run", auto_[] = "-a", server[] = "-s", screen[] = "-screen 0 1600x1000x24";
        args = {xvfb, auto_, server, screen, &self[0]};
        for (int i = 1; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp(xvfb, args.data());
        std::fprintf(stderr, "bench_surfacelevels: no DISPLAY and xvfb-run cannot be started\n");
        return 1;
    }
    g_argc = 1;
    g_argv = argv;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
