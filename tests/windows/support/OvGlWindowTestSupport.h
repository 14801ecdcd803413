#pragma once

#include "OvUiTestFixture.h"

#include <QEvent>
#include <QImage>
#include <QVector>

#include <functional>

class OvGlSceneViewer;
class OvMdiArea;
class OvWindowBase;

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

// A frame drawn now into the view's back buffer, which is kept unswapped for reading.
QImage ovFrameOf(OvGlSceneViewer* viewer);

// How many pixels of the area pass the test.
int ovCountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test);

// Neither the black background nor white axes and labels nor the green box: data drawn.
bool ovIsDataPixel(QRgb p);

// The share of the image's pixels outside the given rectangles (buttons, compass, scale
// bar) that pass the test.
double ovPixelShare(const QImage& image, const QVector<QRect>& outside, const std::function<bool(QRgb)>& test);
