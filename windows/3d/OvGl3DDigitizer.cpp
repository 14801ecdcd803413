/*
 * Turns mouse input on a 3D view into camera moves. A press records the position and, for the left
 * button, whether dragging rotates; each move then hands the step since m_last to
 * OvGlDigitizeSteps. The viewer is looked up from the bridge for every event, so no view pointer
 * is kept here.
 */
#include "OvGl3DDigitizer.h"

#include "OvGl3DSceneObjectsMgr.h"
#include "OvGl3DSceneViewer.h"
#include "OvGl3DViewBridge.h"
#include "OvGlDigitizeSteps.h"

#include <QMouseEvent>

OV_IMPLEMENT_RUNTIME(OvGl3DDigitizer, OvGlDigitizer, sizeof(OvGl3DDigitizer))

OvGl3DDigitizer::OvGl3DDigitizer() = default;

OvGl3DDigitizer::~OvGl3DDigitizer() = default;

// Gives null for a null bridge or one of another view kind.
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

// Never reports a hit, so a left press that uses this version turns rotation on.
bool OvGl3DDigitizer::HitTest(OvObjNode*& node, OvViewsBridge*, QPoint)
{
    node = nullptr;
    return false;
}

void OvGl3DDigitizer::DoPickObjDigitize(const QPoint&)
{
}

void OvGl3DDigitizer::DigitizeAction(OvGlDigitizeAction*)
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

// m_last advances only when a step is used. If a move from x = 10 to 11 is refused, a following
// one to 14 is measured from 10, so small steps add up.
void OvGl3DDigitizer::moveCamera(OvViewsBridge* bridge, QMouseEvent* event, bool rotate)
{
    OvGl3DSceneViewer* viewer = GetGl3DSceneViewer(bridge);
    if (!viewer || !viewer->GetSceneObjectsMgr())
        return;
    const QPoint pos = event->pos();
    if ((event->buttons() & Qt::LeftButton) && !rotate)
        DoPickObjDigitize(pos);
    else if (!OvGlDigitizeSteps::MoveCamera(viewer, event->buttons(), m_last, pos, rotate))
        return;
    m_last = pos;
}

void OvGl3DDigitizer::wheelEvent(OvViewsBridge* bridge, QWheelEvent* event)
{
    OvGlDigitizeSteps::WheelZoom(GetGl3DSceneViewer(bridge), event);
}
