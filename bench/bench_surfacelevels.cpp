// Drawing a 4000 x 4000 surface (16 million nodes) at map coordinates in a 1400 x 800 3D
// view with Mesa's software renderer: in full detail (every node each frame, as before
// levels of detail), and through the levels of detail, once without blank nodes and once
// with one node in 200 blank, each alone (dropped samples, as surveys have). Each mode
// runs in its own child process so that its peak resident memory is its own.
// Reported per mode: the first picture (from showing the surface to the frame drawn), the
// mean and the longest of the frames while turning, the picture settled at rest, the
// longest wait of a 5 ms timer from the first picture through the turn to the detail
// drawn at rest (the window answering), peak memory, the share of the view the surface
// covers in the first picture and at rest, and for the levels the share of pixels at rest
// that differ from the full-detail picture. The run with lone blanks also gives its
// coverage as a share of the coverage without them. The levels' run also gives the memory
// the shown grid takes: resident memory at rest above that before it was shown, of which
// the levels' arrays are the part the levels count.
// Colour changes: the grid shown at rest (the detail built), its colour map reversed and
// its builder updated as Apply in its properties does, once or ten times 100 ms apart;
// reported: the longest wait of a 5 ms timer from the first change until the new colours
// are drawn, the longest builder update, the time from the last change to the new colours
// drawn, and the peak resident memory through the changes above the shown state (the
// peak is reset once the grid is shown at rest); ten changes once more without asking the
// view to draw after each, which leaves the renderer's buffers out of the peak (the new
// colours are drawn once ready all the same). The run of one change then zooms in until
// every node is drawn (every level built) and changes the colours once more. Memory
// figures are resident memory above that before the grid was shown: shown, and once
// the grid is no longer shown (hidden).
// Without a display the program runs itself again under xvfb-run.
#include "OvGl3DSurfaceBuilder.h"
#include "OvGlGridLevels.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlSceneSettingInfo.h"
#include "OvGlDigitizeSteps.h"
#include "OvGlTestViewer.h"
#include "OvObjBuildersMgr.h"
#include "OvObjNode.h"
#include "OvBenchProcess.h"
#include "OvSurface.h"
#include "OvSurface3DViewinfo.h"
#include "OvSurfaceInfo.h"
#include "OvUiTestFixture.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <GL/gl.h>
#include <sys/resource.h>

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

enum EMode {
    eFullDetail = 0,
    eLevels = 1,
    eLevelsLoneBlanks = 2,
    eOneColourChange = 3,
    eTenColourChanges = 4,
    eTenColourChangesUndrawn = 5
};

struct Figures
{
    double buildSeconds = 0, firstSeconds = 0, settledSeconds = 0, turnSeconds = 0, turnLongest = 0, stallSeconds = 0,
           peakMegabytes = 0, differing = -1, firstCovered = 0, restCovered = 0, shownMegabytes = 0,
           levelsMegabytes = 0, hiddenMegabytes = 0;
    int restLevel = 0, turnLevel = 0;
    // Through colour changes at rest, and through one with every node shown.
    struct Changes
    {
        double stallSeconds = 0, updateLongest = 0, recolouredSeconds = 0, peakMegabytes = 0, shownMegabytes = 0,
               levelsMegabytes = 0;
    } changes, everyNode;
};

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The peak resident memory starts again from the memory resident now.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

std::unique_ptr<OvSurface> surveySurface(bool loneBlanks)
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
    // The survey grid of the array benchmark; lone blanks one node in about 200, none beside another.
    for (qint64 r = 0; r < kSide; ++r)
        for (qint64 c = 0; c < kSide; ++c)
            matrix.data[size_t(r * kSide + c)] = 812.5 + 40 * std::sin(r * 0.01) * std::cos(c * 0.013);
    if (loneBlanks) {
        for (size_t i = 13; i < size_t(kSide) * kSide; i += 171 + (i * 7919) % 59)
            matrix.data[i] = kBlank;
    }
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

// The share of the picture that is not background.
double covered(const QImage& image)
{
    qint64 drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += (image.pixel(x, y) & 0xFFFFFF) != 0;
    return image.isNull() ? 0 : double(drawn) / (double(image.width()) * image.height());
}

void drawFrame(OvGlTestViewer& viewer)
{
    viewer.updateGL();
    glFinish();
}

// Shows the survey in a fresh view and measures; runs in a child process.
Figures measure(EMode mode, int argc, char** argv)
{
    Figures figures;
    OvUiTestApplication app(argc, argv);
    app.SetRoute(new OvTestUiRoute);
    OvUiTestProject project;
    OvTestMainWindow main;
    if (!GetMdiWindowsManager()->SlotCreateWindow(1001, kWindowId))
        return figures;
    const bool levels = mode != eFullDetail;
    const bool colourChanges = mode >= eOneColourChange;
    OvGlGridLevels::SetLevelsEnabled(levels);
    std::unique_ptr<OvSurface> surface = surveySurface(mode == eLevelsLoneBlanks);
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

    // The longest wait of a 5 ms timer while the window is used.
    QElapsedTimer clock;
    qint64 lastTick = 0, longestTick = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestTick = std::max(longestTick, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });

    const double residentBefore = OvStatusMegabytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    viewer.scene()->GetObjBuilderMgr()->UpdateBuilder(&node, true);
    figures.buildSeconds = timer.elapsed() / 1000.0;
    viewer.scene()->ViewAll();
    viewer.scene()->SetAxisRotation(-40, 1, 0, 0);
    drawFrame(viewer);
    figures.firstSeconds = timer.elapsed() / 1000.0;
    figures.firstCovered = covered(viewer.scene()->GrabImage());
    clock.start();
    tick.start();
    auto* builder = dynamic_cast<OvGl3DSurfaceBuilder*>(viewer.scene()->GetObjBuilderMgr()->GetBuilder(0));
    if (!builder)
        return figures;
    const OvGlGridLevels& built = builder->GetLevels();

    // Turning with the mouse: each step turns the scene and asks for a frame, drawn by the event loop.
    constexpr int kTurns = 5;
    QPoint from(700, 400);
    for (int i = 0; i < kTurns; ++i) {
        const QPoint to = from + QPoint(4, 0);
        QElapsedTimer frame;
        frame.start();
        OvGlDigitizeSteps::MoveCamera(&viewer, Qt::LeftButton, from, to, true);
        drawFrame(viewer);
        const double seconds = frame.elapsed() / 1000.0;
        figures.turnSeconds += seconds / kTurns;
        figures.turnLongest = std::max(figures.turnLongest, seconds);
        from = to;
        QTest::qWait(20);
    }
    figures.turnLevel = built.GetLastDrawnLevel();
    // At rest: the finer level is built in a worker thread and drawn when it is ready.
    timer.restart();
    const bool rested = QTest::qWaitFor(
        [&] {
            return !viewer.scene()->IsCameraMoving() && !built.IsBuilding() && !viewer.scene()->IsFrameUnfinished() &&
                   built.GetLevel(built.GetLastDrawnLevel()) == built.GetFinest() &&
                   (built.GetLevelCount() == 1 || built.GetLastDrawnLevel() < built.GetLevelCount() - 1);
        },
        120000);
    if (!rested)
        qWarning("the detailed picture at rest was not drawn within two minutes: the rest figures are not of it");
    QTest::qWait(50);
    tick.stop();
    figures.settledSeconds = timer.elapsed() / 1000.0;
    figures.stallSeconds = longestTick / 1000.0;
    figures.restLevel = built.GetLastDrawnLevel();
    drawFrame(viewer);
    const QImage rest = viewer.scene()->GrabImage();
    figures.restCovered = covered(rest);
    figures.peakMegabytes = peakMegabytes();
    figures.shownMegabytes = OvStatusMegabytes("VmRSS") - residentBefore;
    figures.levelsMegabytes = built.GetMemoryBytes() / 1048576.0;

    // Reverses the colour map count times 100 ms apart as Apply does and waits for the new
    // colours drawn; undrawn, the view is not asked to draw after each change (the software
    // renderer's own buffers are then left out of the peak).
    const auto changeColours = [&](int count, bool undrawn, Figures::Changes& changes) {
        changes.shownMegabytes = OvStatusMegabytes("VmRSS") - residentBefore;
        changes.levelsMegabytes = built.GetMemoryBytes() / 1048576.0;
        const double shown = OvStatusMegabytes("VmRSS");
        resetPeak();
        longestTick = 0;
        lastTick = clock.elapsed();
        tick.start();
        for (int k = 0; k < count; ++k) {
            if (k > 0)
                QTest::qWait(100);
            info->SetReverseColormap(!info->IsReverseColormap());
            QElapsedTimer update;
            update.start();
            viewer.scene()->GetObjBuilderMgr()->UpdateBuilder(&node, true);
            if (!undrawn)
                viewer.update();
            changes.updateLongest = std::max(changes.updateLongest, update.elapsed() / 1000.0);
        }
        QElapsedTimer recolour;
        recolour.start();
        // The new colours taken, then the frame they ask for drawn to its last piece.
        bool recoloured = QTest::qWaitFor([&] { return !built.IsBuilding(); }, 120000);
        QTest::qWait(30);
        recoloured = recoloured && QTest::qWaitFor([&] { return !viewer.scene()->IsFrameUnfinished(); }, 120000);
        changes.recolouredSeconds = recolour.elapsed() / 1000.0;
        if (!recoloured)
            qWarning("the new colours were not drawn within two minutes");
        QTest::qWait(50);
        tick.stop();
        changes.stallSeconds = longestTick / 1000.0;
        changes.peakMegabytes = OvStatusMegabytes("VmHWM") - shown;
    };
    if (colourChanges)
        changeColours(mode == eOneColourChange ? 1 : 10, mode == eTenColourChangesUndrawn, figures.changes);
    if (mode == eOneColourChange) {
        // Zoomed in until every node is drawn at rest: every level built.
        viewer.scene()->Zoom(16);
        viewer.update();
        if (!QTest::qWaitFor(
                [&] {
                    return !built.IsBuilding() && !viewer.scene()->IsFrameUnfinished() &&
                           built.GetLastDrawnLevel() == 0;
                },
                120000))
            qWarning("every node was not drawn within two minutes");
        changeColours(1, false, figures.everyNode);
    }

    if (levels && !colourChanges) {
        // The picture at rest beside the full-detail one of the same view.
        OvGlGridLevels::SetLevelsEnabled(false);
        viewer.scene()->GetObjBuilderMgr()->UpdateBuilder(&node, true);
        drawFrame(viewer);
        figures.differing = share(rest, viewer.scene()->GrabImage());
    }
    viewer.scene()->GetObjBuilderMgr()->UpdateBuilder(&node, false);
    figures.hiddenMegabytes = OvStatusMegabytes("VmRSS") - residentBefore;
    return figures;
}

int g_argc = 0;
char** g_argv = nullptr;

// Runs measure in a child process and reads its figures back.
bool inChild(EMode mode, Figures& figures)
{
    return OvMeasureInChild([mode] { return measure(mode, g_argc, g_argv); }, figures);
}

// The coverage of the run without blanks, to compare the run with lone blanks against.
Figures g_withoutBlanks;

void BM_SurfaceDrawing(benchmark::State& state)
{
    const auto mode = EMode(state.range(0));
    Figures figures;
    for (auto _ : state) {
        if (!inChild(mode, figures)) {
            state.SkipWithError("the drawing process failed");
            return;
        }
        state.SetIterationTime(figures.firstSeconds);
    }
    state.SetLabel(mode == eFullDetail         ? "full detail (before)"
                   : mode == eLevels           ? "levels of detail"
                   : mode == eLevelsLoneBlanks ? "levels of detail, lone blanks"
                   : mode == eOneColourChange  ? "one colour change at rest"
                   : mode == eTenColourChanges ? "ten colour changes 100 ms apart"
                                               : "ten colour changes, not drawn meanwhile");
    if (mode >= eOneColourChange) {
        const auto report = [&state](const char* prefix, const Figures::Changes& changes) {
            const std::string at(prefix);
            state.counters[at + "longest_stall_s"] = changes.stallSeconds;
            state.counters[at + "update_longest_s"] = changes.updateLongest;
            state.counters[at + "recoloured_s"] = changes.recolouredSeconds;
            state.counters[at + "peak_over_shown_MB"] = changes.peakMegabytes;
            state.counters[at + "shown_MB"] = changes.shownMegabytes;
            state.counters[at + "levels_MB"] = changes.levelsMegabytes;
        };
        report("", figures.changes);
        if (mode == eOneColourChange)
            report("every_node_", figures.everyNode);
        state.counters["hidden_MB"] = figures.hiddenMegabytes;
        return;
    }
    state.counters["arrays_s"] = figures.buildSeconds;
    state.counters["first_s"] = figures.firstSeconds;
    state.counters["settled_s"] = figures.settledSeconds;
    state.counters["turn_frame_s"] = figures.turnSeconds;
    state.counters["turn_longest_s"] = figures.turnLongest;
    state.counters["longest_stall_s"] = figures.stallSeconds;
    state.counters["peak_RSS_MB"] = figures.peakMegabytes;
    state.counters["shown_MB"] = figures.shownMegabytes;
    state.counters["levels_MB"] = figures.levelsMegabytes;
    state.counters["hidden_MB"] = figures.hiddenMegabytes;
    state.counters["rest_level"] = figures.restLevel;
    state.counters["turn_level"] = figures.turnLevel;
    state.counters["first_cover_pct"] = figures.firstCovered * 100;
    state.counters["rest_cover_pct"] = figures.restCovered * 100;
    if (figures.differing >= 0)
        state.counters["rest_pixels_off_pct"] = figures.differing * 100;
    if (mode == eLevels)
        g_withoutBlanks = figures;
    if (mode == eLevelsLoneBlanks && g_withoutBlanks.firstCovered > 0 && g_withoutBlanks.restCovered > 0) {
        state.counters["first_cover_vs_none_pct"] = figures.firstCovered / g_withoutBlanks.firstCovered * 100;
        state.counters["rest_cover_vs_none_pct"] = figures.restCovered / g_withoutBlanks.restCovered * 100;
    }
}
BENCHMARK(BM_SurfaceDrawing)
    ->Arg(eFullDetail)
    ->Arg(eLevels)
    ->Arg(eLevelsLoneBlanks)
    ->Arg(eOneColourChange)
    ->Arg(eTenColourChanges)
    ->Arg(eTenColourChangesUndrawn)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
