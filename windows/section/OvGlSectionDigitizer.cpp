#include "OvGlSectionDigitizer.h"

#include "OvGlSectionSceneObjectsMgr.h"
#include "OvGlSectionViewBridge.h"
#include "OvGlSectionSceneViewer.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

OV_IMPLEMENT_RUNTIME(OvGlSectionDigitizer, OvGlDigitizer, sizeof(OvGlSectionDigitizer))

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

OvGlSectionDigitizer::OvGlSectionDigitizer() = default;

OvGlSectionDigitizer::~OvGlSectionDigitizer() = default;

OvGlSectionSceneViewer* OvGlSectionDigitizer::GetGlSectionSceneViewer(OvViewsBridge* bridge)
{
    auto* section = dynamic_cast<OvGlSectionViewBridge*>(bridge);
    return section ? section->GetGlSectionSceneViewer() : nullptr;
}

OvGlSectionSceneObjectsMgr* OvGlSectionDigitizer::GetGlSceneSectionMgr(OvViewsBridge* bridge)
{
    OvGlSectionSceneViewer* viewer = GetGlSectionSceneViewer(bridge);
    return viewer ? dynamic_cast<OvGlSectionSceneObjectsMgr*>(viewer->GetSceneObjectsMgr()) : nullptr;
}

bool OvGlSectionDigitizer::HitTest(OvObjNode*& node, OvViewsBridge*, QPoint)
{
    node = nullptr;
    return false;
}

void OvGlSectionDigitizer::DoPickObjDigitize(const QPoint&)
{
}

void OvGlSectionDigitizer::mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        OvObjNode* node = nullptr;
        m_bRotation = !HitTest(node, bridge, event->pos());
    }
    m_last = event->pos();
}

void OvGlSectionDigitizer::mouseReleaseEvent(OvViewsBridge*, QMouseEvent*)
{
}

void OvGlSectionDigitizer::mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    moveCamera(bridge, event, true);
}

void OvGlSectionDigitizer::moveCamera(OvViewsBridge* bridge, QMouseEvent* event, bool rotate)
{
    OvGlSectionSceneViewer* viewer = GetGlSectionSceneViewer(bridge);
    OvGlSceneObjectsMgr* scene = viewer ? viewer->GetSceneObjectsMgr() : nullptr;
    if (!scene)
        return;
    const QPoint pos = event->pos();
    const int dx = m_last.x() - pos.x();
    const int dy = m_last.y() - pos.y();
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) {
        if (!m_bRotation) {
            DoPickObjDigitize(pos);
        } else if (rotate) {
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

void OvGlSectionDigitizer::wheelEvent(OvViewsBridge* bridge, QWheelEvent* event)
{
    OvGlSectionSceneViewer* viewer = GetGlSectionSceneViewer(bridge);
    OvGlSceneObjectsMgr* scene = viewer ? viewer->GetSceneObjectsMgr() : nullptr;
    if (!scene)
        return;
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    scene->Zoom(steps > 0 ? steps * 1.075 : 1.0 / (-steps * 1.075));
    viewer->update();
}
