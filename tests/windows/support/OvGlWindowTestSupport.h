#pragma once

#include "OvUiTestFixture.h"

#include <QEvent>
#include <QImage>
#include <QVector>

#include <functional>

class OvGlGridLevels;
class OvGlSceneViewer;
class OvGlWindowViewer;
class OvMdiArea;
class OvObjNode;
class OvViewsBridge;
class OvWindowBase;
class QMdiSubWindow;

// A route whose windows manager makes real windows of one GL kind; the other kinds fail.
class OvGlWindowTestRoute : public OvTestUiRoute
{
public:
    enum EKind { e3D, eFace, eSection };
    using Maker = std::function<OvWindowBase*(qint64 id, OvMdiArea* area)>;

    OvGlWindowTestRoute(EKind kind, Maker make);

    OvViewsManager* GetViewsManager() override;

private:
    EKind m_kind;
    Maker m_make;
};

// Sends one mouse event at p, in the widget's coordinates.
void ovSendMouse(QWidget* w, QEvent::Type type, const QPoint& p, Qt::MouseButton button, Qt::MouseButtons buttons);

// How long a test waits for a view to come to what it waits for (a window laid out, a
// frame whole, a level built) before it fails: far beyond what a loaded machine takes.
constexpr int kOvViewWaitMs = 60000;

// Shows the window maximised and waits until its view is exposed and the window covers its
// MDI area: a window is laid out at its size only once its events are handled. False,
// with a warning, when it does not come to that.
bool ovShowMaximized(QMdiSubWindow* window, OvGlWindowViewer* view);

// A frame drawn anew into the view's back buffer, which is kept unswapped for reading,
// once it is whole: every piece drawn, at the view's size. A null image, with a warning,
// when it does not come whole.
QImage ovFrameOf(OvGlSceneViewer* viewer);

// A frame as ovFrameOf reads it, of the view at rest with every level of the grid it
// shows built: the camera still and no level being built once the frame is drawn.
QImage ovRestFrameOf(OvGlSceneViewer* viewer, const OvGlGridLevels& levels);

// How many pixels of the area pass the test.
int ovCountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test);

// Neither the black background nor white axes and labels nor the green box: data drawn.
bool ovIsDataPixel(QRgb p);

// The share of the image's pixels outside the given rectangles (buttons, compass, scale
// bar) that pass the test.
double ovPixelShare(const QImage& image, const QVector<QRect>& outside, const std::function<bool(QRgb)>& test);

// Sends one wheel event of the given angle delta at p, in the widget's coordinates.
void ovSendWheel(QWidget* w, const QPoint& p, int delta);

// A right button press and release at p, in the widget's coordinates.
void ovRightClick(QWidget* w, const QPoint& p);

// The rows of a data-driven test on wheel steps in one event: none, 1, 3 and 10 (column "steps").
void ovAddWheelStepRows();

// Gives the nodes' test squares the properties the square builders read, shows them in the
// bridge's view, fits the view to them and zooms in by the wheel steps: two squares 900 m
// wide at map coordinates, side by side about x = 500 000 with 200 m between them, the
// high one (bluish) 4000 m above the low one (reddish) and its extent reaching there.
void ovShowPickSquares(OvViewsBridge* bridge, OvGlWindowViewer* viewer, OvObjNode* low, OvObjNode* high, int steps);
bool ovIsLowSquarePixel(QRgb p);
bool ovIsHighSquarePixel(QRgb p);

// Picks in a frame of the two squares drawn now: at both ends and the middle of every run
// of either square's pixels along the view's middle row the pick returns that square, and
// in the gap at the centre -1. A square's pixels must be found unless it may be hidden.
// The first mismatch as text, empty when all agree; highAt receives a point of the high square.
QString ovPickMismatch(OvGlWindowViewer* viewer, OvObjNode* low, OvObjNode* high, bool highMayBeHidden,
                       QPoint* highAt = nullptr);

// Draws the view's data at rest once in pieces of a millisecond after back (a turn or a
// zoom the caller makes, undoing there) and checks what the window shows: the frame before
// until the last piece, then the same as a frame drawn at once, tool buttons and all. The
// view is shown at rest after there first, so that the levels of the grid it shows are
// built for both views and none is built while the frame comes in pieces. The first
// mismatch as text, empty when all agree.
QString ovPiecesMismatch(OvGlWindowViewer* viewer, const OvGlGridLevels& levels, const std::function<void()>& there,
                         const std::function<void()>& back);
