/*
 * Drives real GL windows from tests and checks what they draw, by pixel and by pick. A route
 * builds its views manager on demand, which in turn builds the windows manager holding the test's
 * maker, so the kind and maker given to the route decide which windows can open. The drawing
 * helpers share one pattern: ask for a frame, let the event loop run, and poll the scene's frame
 * serial and unfinished flag until a new frame is whole. Captured images then feed the pixel
 * counters and the pick check, while the check on frames drawn in pieces compares grabs of the
 * screen. Mismatch checks return text, with an empty string for success.
 */
#include "OvGlWindowTestSupport.h"

#include "OvGlGridLevels.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlViewToolsFrame.h"
#include "OvGlWindowViewer.h"
#include "OvMdiWinsManager.h"
#include "OvObjNode.h"
#include "OvViewsBridge.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <GL/gl.h>

#include <algorithm>

namespace {

// One maker stands behind three creators; each passes its own kind to make(), so a request for
// another kind yields null without the maker being called.
class OvGlWindowTestMdi : public OvMdiWinsManager
{
public:
    OvGlWindowTestMdi(OvGlWindowTestRoute::EKind kind, OvGlWindowTestRoute::Maker make)
        : m_kind(kind), m_make(std::move(make))
    {
    }
    OvWindowBase* createX3dWindow(qint64 id, OvMdiArea* area) override
    {
        return make(OvGlWindowTestRoute::e3D, id, area);
    }
    OvWindowBase* createSectionWindow(qint64 id, OvMdiArea* area) override
    {
        return make(OvGlWindowTestRoute::eSection, id, area);
    }
    OvWindowBase* createFaceWindow(qint64 id, OvMdiArea* area) override
    {
        return make(OvGlWindowTestRoute::eFace, id, area);
    }
    // Plot windows have no kind in the route's enum, so a request for one yields null whatever the
    // route was made for.
    OvWindowBase* createPlotWindow(qint64, OvMdiArea*) override { return nullptr; }

private:
    OvWindowBase* make(OvGlWindowTestRoute::EKind kind, qint64 id, OvMdiArea* area)
    {
        return kind == m_kind ? m_make(id, area) : nullptr;
    }

    OvGlWindowTestRoute::EKind m_kind;
    OvGlWindowTestRoute::Maker m_make;
};

// Keeps the kind and the maker because the windows manager is built later, when first asked for.
class OvGlWindowTestViews : public OvTestViewsManager
{
public:
    OvGlWindowTestViews(OvGlWindowTestRoute::EKind kind, OvGlWindowTestRoute::Maker make)
        : m_kind(kind), m_make(std::move(make))
    {
    }
    OvMdiWinsManager* GetMdiWindowsManager() override
    {
        // The manager is held by the inherited pointer, so later calls return the same object. The
        // maker is copied into it, not moved, and stays valid here.
        if (!m_pMdiWindowsManager)
            m_pMdiWindowsManager = std::make_unique<OvGlWindowTestMdi>(m_kind, m_make);
        return m_pMdiWindowsManager.get();
    }

private:
    OvGlWindowTestRoute::EKind m_kind;
    OvGlWindowTestRoute::Maker m_make;
};

// Reaches the buffer swap switch of a view, which QGLWidget keeps protected.
struct SwapSwitch : QGLWidget
{
    using QGLWidget::setAutoBufferSwap;
};

} // namespace

OvGlWindowTestRoute::OvGlWindowTestRoute(EKind kind, Maker make) : m_kind(kind), m_make(std::move(make))
{
}

OvViewsManager* OvGlWindowTestRoute::GetViewsManager()
{
    // Built on the first call and then reused, so everyone asking this route shares one views
    // manager and, through it, one windows manager.
    if (!m_pViewsManager)
        m_pViewsManager = std::make_unique<OvGlWindowTestViews>(m_kind, m_make);
    return m_pViewsManager.get();
}

void ovSendMouse(QWidget* w, QEvent::Type type, const QPoint& p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // Qt takes buttons as the state after the event: a press includes the pressed button, a
    // release leaves it out. sendEvent delivers at once, so the widget's handler has run when this
    // function returns.
    QMouseEvent event(type, p, w->mapToGlobal(p), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

bool ovShowMaximized(QMdiSubWindow* window, OvGlWindowViewer* view)
{
    window->showMaximized();
    // The native window handle is null until the widget has been given a window, so it is tested
    // before isExposed() is called on it.
    const auto exposed = [view] {
        return view->GetToolsFrame() && view->windowHandle() && view->windowHandle()->isExposed();
    };
    // A subwindow's geometry is in the coordinates of the area's viewport, so it can be compared
    // directly with the viewport's rect.
    const auto covers = [window] {
        return window->mdiArea() && window->geometry().contains(window->mdiArea()->viewport()->rect());
    };
    if (QTest::qWaitFor([&] { return exposed() && covers(); }, kOvViewWaitMs))
        return true;
    // Read again after the wait ran out, so that the warning tells which condition failed:
    // exposure, or the size against the area.
    const QRect at = window->geometry();
    const QRect area = window->mdiArea() ? window->mdiArea()->viewport()->rect() : QRect();
    qWarning("the window was not laid out within %d s: exposed %d, at %d,%d %dx%d in an area of %dx%d, maximised %d",
             kOvViewWaitMs / 1000, int(exposed()), at.x(), at.y(), at.width(), at.height(), area.width(), area.height(),
             int(window->isMaximized()));
    return false;
}

namespace {

// Software GL takes up a new size of the view at a buffer swap only: one made before a
// frame has the frame drawn at the view's size, even right after the view was resized.
void takeUpViewSize(OvGlSceneViewer* viewer)
{
    viewer->makeCurrent();
    viewer->swapBuffers();
}

// Whether the back buffer reaches the view's far corner: a read beyond the buffer writes
// nothing, so reads into two different pixels come out equal only from the buffer.
bool bufferFillsView(OvGlSceneViewer* viewer)
{
    // GL reads from the current context, so the view's own must be current before the read buffer
    // is chosen. Rows count from the bottom, which makes the pixel read the top right one; a
    // buffer too small in either direction does not contain it.
    viewer->makeCurrent();
    glReadBuffer(GL_BACK);
    GLubyte read[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    for (GLubyte* pixel : read)
        glReadPixels(viewer->width() - 1, viewer->height() - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return std::equal(read[0], read[0] + 4, read[1]);
}

} // namespace

QImage ovFrameOf(OvGlSceneViewer* viewer)
{
    // The using declaration names the base's member, so this pointer has the type of a QGLWidget
    // member and can be applied to the viewer without a cast. Swapping is off while the frame is
    // awaited because a back buffer's content is undefined after a swap.
    const auto setSwap = &SwapSwitch::setAutoBufferSwap;
    (viewer->*setSwap)(false);
    OvGlSceneObjectsMgr* scene = viewer->GetSceneObjectsMgr();
    bool asked = false;
    quint64 serial = 0;
    // A frame at rest too large to draw at once comes in pieces; one drawn into a buffer
    // of the view's size before a resize is drawn again.
    const bool whole = QTest::qWaitFor(
        [&] {
            if (!viewer->windowHandle() || !viewer->windowHandle()->isExposed())
                return false;
            // The first pass only asks for a frame; returning false lets the event loop run the
            // paint. The serial is noted before the update, so a different one later proves a
            // frame newer than the request.
            if (!asked) {
                // An update starts the frame anew (a repaint would go on with an unfinished one).
                takeUpViewSize(viewer);
                serial = scene->GetFrameSerial();
                viewer->update();
                asked = true;
                return false;
            }
            // Both tests are needed: without the serial the frame before would pass as finished,
            // and without the flag a first piece would pass as a whole frame.
            if (scene->GetFrameSerial() == serial || scene->IsFrameUnfinished())
                return false;
            if (bufferFillsView(viewer))
                return true;
            // The frame is whole but the buffer is too small, so the next pass takes up the size
            // and asks again.
            asked = false;
            return false;
        },
        kOvViewWaitMs);
    // Grabbed before automatic swapping is switched back on, while the frame is still in the back
    // buffer.
    QImage image = whole ? scene->GrabImage() : QImage();
    (viewer->*setSwap)(true);
    if (!whole)
        qWarning("no whole frame of the view's size was drawn within %d s", kOvViewWaitMs / 1000);
    return image;
}

QImage ovRestFrameOf(OvGlSceneViewer* viewer, const OvGlGridLevels& levels)
{
    OvGlSceneObjectsMgr* scene = viewer->GetSceneObjectsMgr();
    QImage image;
    // A frame may ask for a level not built yet, drawing another meanwhile: the view is
    // drawn again once that level is built.
    const bool atRest = QTest::qWaitFor(
        [&] {
            // Waits without drawing while the camera moves or a level is being built, since such a
            // frame would have to be thrown away.
            if (scene->IsCameraMoving() || levels.IsBuilding())
                return false;
            // This call waits with a time limit of its own, so the whole function can take longer
            // than kOvViewWaitMs. Each round replaces the image of the round before.
            image = ovFrameOf(viewer);
            return !levels.IsBuilding();
        },
        kOvViewWaitMs);
    if (!atRest)
        qWarning("the view did not come to rest with its levels built within %d s", kOvViewWaitMs / 1000);
    return atRest ? image : QImage();
}

namespace {

// What the window shows on the screen.
QImage shownFrame(QWidget* view)
{
    // RGB32 has no alpha of its own, so two grabs compare equal exactly when their colours do.
    return QGuiApplication::primaryScreen()->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Waits until the view shows a whole frame at rest, drawn once no level of the grid is
// being built: false when it does not come to that.
bool showAtRest(OvGlWindowViewer* view, const OvGlGridLevels& levels)
{
    OvGlSceneObjectsMgr* s = view->GetSceneObjectsMgr();
    bool asked = false;
    quint64 serial = 0;
    return QTest::qWaitFor(
        [&] {
            // Movement or building cancels the request made so far: a frame drawn meanwhile does
            // not count, and a new one is asked for once both have ended.
            if (s->IsCameraMoving() || levels.IsBuilding()) {
                asked = false;
                return false;
            }
            if (!asked) {
                asked = true;
                serial = s->GetFrameSerial();
                view->update();
                return false;
            }
            // Swapping stays on here, unlike in ovFrameOf, so the finished frame reaches the
            // screen, where shownFrame reads it.
            return s->GetFrameSerial() != serial && !s->IsFrameUnfinished();
        },
        kOvViewWaitMs);
}

} // namespace

QString ovPiecesMismatch(OvGlWindowViewer* view, const OvGlGridLevels& levels, const std::function<void()>& there,
                         const std::function<void()>& back)
{
    OvGlSceneObjectsMgr* s = view->GetSceneObjectsMgr();
    // The setter hands back the former value. The setting is static and outlives this call, so
    // both the early return and the normal path put it back.
    const int pieceMs = OvGlSceneObjectsMgr::SetPieceMilliseconds(1);
    takeUpViewSize(view);
    bool rested = showAtRest(view, levels);
    // The first rest builds the levels for the starting view, the second those for the view after
    // there(). Returning with back() should then need no new level.
    if (rested) {
        there();
        rested = showAtRest(view, levels);
    }
    if (!rested) {
        OvGlSceneObjectsMgr::SetPieceMilliseconds(pieceMs);
        return QStringLiteral("the frame before was not finished");
    }
    const QImage before = shownFrame(view);
    back();
    view->update();
    int unfinishedLooks = 0, partShown = 0;
    const bool finished = QTest::qWaitFor(
        [&] {
            // The update is only queued, so at first the flag may still describe the finished
            // frame before. The wait therefore ends only after the frame has been seen unfinished
            // at least once.
            if (!s->IsFrameUnfinished())
                return unfinishedLooks > 0;
            ++unfinishedLooks;
            // Adds 1 for each look at which the screen no longer shows the frame before, as it
            // would if a piece were shown early.
            partShown += shownFrame(view) != before;
            return false;
        },
        kOvViewWaitMs);
    // True when a level is still being built as the wait ends, despite the name. Such a frame may
    // show a substitute level, so comparing it would prove nothing. It is read before the repaint
    // below can ask for levels itself.
    const bool built = levels.IsBuilding();
    const QImage after = shownFrame(view);
    // A million milliseconds is over 16 minutes, so the frame is not split. repaint() draws before
    // it returns, so the grab after it needs no wait.
    OvGlSceneObjectsMgr::SetPieceMilliseconds(1000000);
    view->repaint();
    const QImage atOnce = shownFrame(view);
    OvGlSceneObjectsMgr::SetPieceMilliseconds(pieceMs);
    // The results are judged only now, with the piece time restored. The order goes from causes to
    // effects: an unfinished frame or a missing level would also make the pixel comparisons fail.
    if (!finished)
        return QStringLiteral("the frame in pieces was not finished");
    if (built)
        return QStringLiteral("the frame in pieces asked for a level not built");
    if (unfinishedLooks < 2)
        return QStringLiteral("the frame came in %1 piece(s)").arg(unfinishedLooks);
    if (partShown > 0)
        return QStringLiteral("%1 of %2 looks between pieces showed another picture").arg(partShown).arg(unfinishedLooks);
    if (s->IsFrameUnfinished())
        return QStringLiteral("the frame drawn at once came in pieces");
    int changed = 0, differ = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            changed += after.pixel(x, y) != before.pixel(x, y);
            differ += after.pixel(x, y) != atOnce.pixel(x, y);
        }
    }
    // At least a twentieth of the pixels must have changed, 24000 in a view of 800 x 600. With
    // less, the looks between pieces could match the frame before simply because both views look
    // alike.
    if (changed < after.width() * after.height() / 20)
        return QStringLiteral("the change moved only %1 pixels").arg(changed);
    if (differ > 0)
        return QStringLiteral("%1 pixels differ from the frame drawn at once").arg(differ);
    return QString();
}

int ovCountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    // QRect's bottom and right are the last row and column inside it, hence <=. An empty area
    // counts 0; the area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

bool ovIsDataPixel(QRgb p)
{
    // Drops the alpha byte, so opaque black 0xFF000000 compares as 0. The matches are exact: a
    // blended edge pixel such as 0x010101 counts as data.
    const QRgb rgb = p & 0xFFFFFF;
    return rgb != 0 && rgb != 0xFFFFFF && rgb != 0x00FF00;
}

double ovPixelShare(const QImage& image, const QVector<QRect>& outside, const std::function<bool(QRgb)>& test)
{
    qint64 passed = 0, all = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // A pixel under several rectangles is still left out just once, so overlaps do not
            // distort the share.
            if (std::any_of(outside.begin(), outside.end(), [x, y](const QRect& r) { return r.contains(x, y); }))
                continue;
            ++all;
            passed += test(image.pixel(x, y)) ? 1 : 0;
        }
    }
    // With every pixel excluded, or a null image, the share is 0 instead of a division by zero.
    return all > 0 ? double(passed) / double(all) : 0.0;
}

void ovSendWheel(QWidget* w, const QPoint& p, int delta)
{
    // The null point is the pixel delta; the turn is given as a vertical angle delta, in eighths
    // of a degree.
    QWheelEvent event(p, w->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

void ovRightClick(QWidget* w, const QPoint& p)
{
    ovSendMouse(w, QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
    ovSendMouse(w, QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton);
}

void ovAddWheelStepRows()
{
    QTest::addColumn<int>("steps");
    QTest::newRow("view all") << 0;
    QTest::newRow("one wheel step") << 1;
    QTest::newRow("three wheel steps") << 3;
    QTest::newRow("ten wheel steps") << 10;
}

void ovShowPickSquares(OvViewsBridge* bridge, OvGlWindowViewer* viewer, OvObjNode* low, OvObjNode* high, int steps)
{
    for (OvObjNode* node : {low, high}) {
        QObject* data = node->GetEmbedObject();
        const bool isHigh = node == high;
        // The low square spans 499000 to 499900 and the high one starts at 500100, which leaves
        // the 200 m gap centred on 500000. The colours suit the pixel tests below: red 200 exceeds
        // twice blue 30, and the other way round.
        data->setProperty("x0", isHigh ? 500100.0 : 499000.0);
        data->setProperty("y0", 4099500.0);
        data->setProperty("w", 900.0);
        data->setProperty("h", 1000.0);
        data->setProperty("dz", isHigh ? 4000.0 : 0.0);
        data->setProperty("d", isHigh ? 4000.0 : 0.0);
        data->setProperty("rgb", isHigh ? qRgb(30, 60, 200) : qRgb(200, 60, 30));
        bridge->SetObjectVisible(node, true);
    }
    // Fitted after both squares are visible, so that the view takes in both.
    viewer->GetSceneObjectsMgr()->ViewAll();
    // 120 is one notch of a common wheel. Three steps arrive as a single event of 360, and zero
    // steps still send an event, with delta 0.
    ovSendWheel(viewer, QPoint(viewer->width() / 2, viewer->height() / 2), 120 * steps);
}

bool ovIsLowSquarePixel(QRgb p)
{
    // Compares channels instead of an exact colour, so a darker shade passes too: (100, 30, 15)
    // does, while grey and white fail because red is not over twice blue. No pixel can pass both
    // this test and the one for the high square.
    return qRed(p) > 80 && qRed(p) > 2 * qBlue(p);
}

bool ovIsHighSquarePixel(QRgb p)
{
    return qBlue(p) > 80 && qBlue(p) > 2 * qRed(p);
}

namespace {

// Both ends and the middle of every run of pixels passing the test along the row, inset
// so that the 8 x 8 pick region about each point lies within the run.
QVector<QPoint> runPoints(const QImage& image, int row, const QRect& outside, const std::function<bool(QRgb)>& test)
{
    // Half the pick region is 4 pixels, so 6 leaves 2 to spare at each end of a run.
    constexpr int kInset = 6;
    QVector<QPoint> points;
    int start = -1;
    // Goes one column past the image, where no pixel is read, so that a run touching the right
    // edge is closed too.
    for (int x = 0; x <= image.width(); ++x) {
        const bool in = x < image.width() && !outside.contains(x, row) && test(image.pixel(x, row));
        if (in && start < 0)
            start = x;
        if (in || start < 0)
            continue;
        const int end = x - 1;
        // A run needs at least 13 pixels. One from 100 to 139 gives 106, 119 and 133; one from 100
        // to 112 gives 106 three times.
        if (end - start >= 2 * kInset)
            points << QPoint(start + kInset, row) << QPoint((start + end) / 2, row) << QPoint(end - kInset, row);
        start = -1;
    }
    return points;
}

} // namespace

QString ovPickMismatch(OvGlWindowViewer* viewer, OvObjNode* low, OvObjNode* high, bool highMayBeHidden, QPoint* highAt)
{
    OvGlSceneObjectsMgr* scene = viewer->GetSceneObjectsMgr();
    const QImage image = ovFrameOf(viewer);
    // Pixels under the tool buttons are kept out of the runs, since a button covers the data
    // there.
    const QRect buttons = viewer->GetToolsFrame()->GetFrameRect();
    const int row = image.height() / 2;
    const auto picked = [scene](const QPoint& p) { return scene->FindObjNodeByName(scene->MakeSelect(p.x(), p.y())); };
    const struct {
        OvObjNode* node;
        bool (*test)(QRgb);
        bool mayBeHidden;
        const char* name;
    } squares[] = {{low, ovIsLowSquarePixel, false, "low"}, {high, ovIsHighSquarePixel, highMayBeHidden, "high"}};
    for (const auto& square : squares) {
        const QVector<QPoint> points = runPoints(image, row, buttons, square.test);
        // A null image from ovFrameOf has no runs either, so it ends here as the low square not
        // being drawn.
        if (points.isEmpty() && !square.mayBeHidden)
            return QStringLiteral("the %1 square is not drawn on row %2").arg(square.name).arg(row);
        for (const QPoint& p : points) {
            if (picked(p) != square.node)
                return QStringLiteral("the pick at (%1, %2) misses the %3 square drawn there")
                    .arg(p.x()).arg(p.y()).arg(square.name);
        }
        // Set only after every pick on the high square has agreed. When that square is hidden the
        // caller's point stays as it was.
        if (square.node == high && highAt && !points.isEmpty())
            *highAt = points.first();
    }
    const QPoint gap(image.width() / 2, row);
    // The 13 x 13 block reaches 6 pixels either side of the centre, more than the pick region, so
    // the pick that follows has no drawn data within its reach.
    if (ovCountPixels(image, QRect(gap - QPoint(6, 6), QSize(13, 13)), ovIsDataPixel) > 0)
        return QStringLiteral("the gap between the squares is not empty");
    const int name = scene->MakeSelect(gap.x(), gap.y());
    if (name != -1)
        return QStringLiteral("the pick in the gap returns %1").arg(name);
    return QString();
}
