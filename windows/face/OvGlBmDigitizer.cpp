#include "OvGlBmDigitizer.h"

#include "OvGlBmSceneObjectsMgr.h"
#include "OvGlBmViewBridge.h"
#include "OvGlFaceViewer.h"

#include <QMouseEvent>
#include <QWheelEvent>

OV_IMPLEMENT_RUNTIME(OvGlBmDigitizer, OvGlDigitizer, sizeof(OvGlBmDigitizer))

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

OvGlBmDigitizer::OvGlBmDigitizer() = default;

OvGlBmDigitizer::~OvGlBmDigitizer() = default;

OvGlFaceViewer* OvGlBmDigitizer::GetGlBmSceneViewer(OvViewsBridge* bridge)
{
    auto* face = dynamic_cast<OvGlBmViewBridge*>(bridge);
    return face ? face->GetGlBmSceneViewer() : nullptr;
}

OvGlBmSceneObjectsMgr* OvGlBmDigitizer::GetGlSceneBmMgr(OvViewsBridge* bridge)
{
    OvGlFaceViewer* viewer = GetGlBmSceneViewer(bridge);
    return viewer ? dynamic_cast<OvGlBmSceneObjectsMgr*>(viewer->GetSceneObjectsMgr()) : nullptr;
}

bool OvGlBmDigitizer::HitTest(OvObjNode*& node, OvViewsBridge*, QPoint)
{
    node = nullptr;
    return false;
}

void OvGlBmDigitizer::DoPickObjDigitize(const QPoint&)
{
}

void OvGlBmDigitizer::mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        OvObjNode* node = nullptr;
        m_bRotation = !HitTest(node, bridge, event->pos());
    }
    m_last = event->pos();
}

void OvGlBmDigitizer::mouseReleaseEvent(OvViewsBridge*, QMouseEvent*)
{
}

void OvGlBmDigitizer::mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    moveCamera(bridge, event);
}

void OvGlBmDigitizer::moveCamera(OvViewsBridge* bridge, QMouseEvent* event)
{
    OvGlFaceViewer* viewer = GetGlBmSceneViewer(bridge);
    OvGlSceneObjectsMgr* scene = viewer ? viewer->GetSceneObjectsMgr() : nullptr;
    if (!scene)
        return;
    const QPoint pos = event->pos();
    const int dx = m_last.x() - pos.x();
    const int dy = m_last.y() - pos.y();
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) {
        if (!m_bRotation)
            DoPickObjDigitize(pos);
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

void OvGlBmDigitizer::wheelEvent(OvViewsBridge* bridge, QWheelEvent* event)
{
    OvGlFaceViewer* viewer = GetGlBmSceneViewer(bridge);
    OvGlSceneObjectsMgr* scene = viewer ? viewer->GetSceneObjectsMgr() : nullptr;
    if (!scene)
        return;
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    scene->Zoom(steps > 0 ? steps * 1.075 : 1.0 / (-steps * 1.075));
    viewer->update();
}
