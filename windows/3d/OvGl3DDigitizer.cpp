#include "OvGl3DDigitizer.h"

#include "OvGl3DSceneObjectsMgr.h"
#include "OvGl3DSceneViewer.h"
#include "OvGl3DViewBridge.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

OV_IMPLEMENT_RUNTIME(OvGl3DDigitizer, OvGlDigitizer, sizeof(OvGl3DDigitizer))

namespace {

// Shows a cursor for one camera step and puts the previous one back.
class CursorStep
{
public:
    CursorStep(QWidget* widget, Qt::CursorShape shape)
        : m_pWidget(widget), m_bHadCursor(widget->testAttribute(Qt::WA_SetCursor)), m_previous(widget->cursor())
    {
        m_pWidget->setCursor(shape);
    }
    ~CursorStep()
    {
        if (m_bHadCursor)
            m_pWidget->setCursor(m_previous);
        else
            m_pWidget->unsetCursor();
    }
    CursorStep(const CursorStep&) = delete;
    CursorStep& operator=(const CursorStep&) = delete;

private:
    QWidget* m_pWidget;
    bool m_bHadCursor;
    QCursor m_previous;
};

} // namespace

OvGl3DDigitizer::OvGl3DDigitizer() = default;

OvGl3DDigitizer::~OvGl3DDigitizer() = default;

OvGl3DSceneViewer* OvGl3DDigitizer::GetGl3DSceneViewer(OvViewsBridge* bridge)
{
    auto* bridge3D = dynamic_cast<OvGl3DViewBridge*>(bridge);
    return bridge3D ? bridge3D->GetGl3DSceneViewer() : nullptr;
}

OvGl3DSceneObjectsMgr* OvGl3DDigitizer::GetGlScene3DMgr(OvViewsBridge* bridge)
{
    OvGl3DSceneViewer* viewer = GetGl3DSceneViewer(bridge);
    return viewer ? dynamic_cast<OvGl3DSceneObjectsMgr*>(viewer->GetSceneObjectsMgr()) : nullptr;
}

bool OvGl3DDigitizer::HitTest(OvObjNode*& node, OvViewsBridge*, QPoint)
{
    node = nullptr;
    return false;
}

void OvGl3DDigitizer::DoPickObjDigitize(const QPoint&)
{
}

void OvGl3DDigitizer::mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        OvObjNode* node = nullptr;
        m_bRotation = !HitTest(node, bridge, event->pos());
    }
    SetViewFocusTracking(true);
    m_press = event->pos();
    m_last = m_press;
}

void OvGl3DDigitizer::mouseReleaseEvent(OvViewsBridge*, QMouseEvent*)
{
    SetViewFocusTracking(false);
}

void OvGl3DDigitizer::mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    moveCamera(bridge, event, m_bRotation);
}

void OvGl3DDigitizer::moveCamera(OvViewsBridge* bridge, QMouseEvent* event, bool rotate)
{
    OvGl3DSceneViewer* viewer = GetGl3DSceneViewer(bridge);
    OvGlSceneObjectsMgr* scene = viewer ? viewer->GetSceneObjectsMgr() : nullptr;
    if (!scene)
        return;
    const QPoint pos = event->pos();
    const int dx = m_last.x() - pos.x();
    const int dy = m_last.y() - pos.y();
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) {
        if (!rotate) {
            DoPickObjDigitize(pos);
        } else {
            const double d = 3.0 * std::sqrt(double(dx) * dx + double(dy) * dy);
            if (d < 1e-20)
                return;
            CursorStep step(viewer, Qt::ClosedHandCursor);
            scene->SetAxisRotation(d / 3.1416, dy / d, dx / d, 0);
            viewer->update();
        }
    } else if (buttons & Qt::RightButton) {
        // A drag along one axis only waits: the step is taken once the mouse also moves sideways.
        if (dx == 0 || dy == 0)
            return;
        CursorStep step(viewer, Qt::ClosedHandCursor);
        scene->Zoom(dy < 0 ? 1.075 : 0.9302325581395349);
        viewer->update();
    } else if (buttons & Qt::MiddleButton) {
        if (dx == 0 || dy == 0)
            return;
        CursorStep step(viewer, Qt::SizeAllCursor);
        scene->MoveScene(m_last.x(), m_last.y(), pos.x(), pos.y());
        viewer->update();
    }
    m_last = pos;
}

void OvGl3DDigitizer::wheelEvent(OvViewsBridge* bridge, QWheelEvent* event)
{
    OvGl3DSceneViewer* viewer = GetGl3DSceneViewer(bridge);
    OvGlSceneObjectsMgr* scene = viewer ? viewer->GetSceneObjectsMgr() : nullptr;
    if (!scene)
        return;
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    scene->Zoom(steps > 0 ? steps * 1.075 : 1.0 / (-steps * 1.075));
    viewer->update();
}
