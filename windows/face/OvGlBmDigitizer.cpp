/*
 * Provides the basic mouse handling of a face view: a press decides what a left drag will do,
 * moves carry it out step by step, and the wheel zooms. The bridge leads to the viewer and the
 * viewer to the scene, with null passed along when a link does not fit. Subclasses change the
 * behaviour by overriding the hit test and the pick step.
 */
#include "OvGlBmDigitizer.h"

#include "OvGlBmSceneObjectsMgr.h"
#include "OvGlBmViewBridge.h"
#include "OvGlDigitizeSteps.h"
#include "OvGlFaceViewer.h"

#include <QMouseEvent>

OV_IMPLEMENT_RUNTIME(OvGlBmDigitizer, OvGlDigitizer, sizeof(OvGlBmDigitizer))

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

// Reports no hit, so with this version every left drag goes to the camera.
bool OvGlBmDigitizer::HitTest(OvObjNode*& node, OvViewsBridge*, QPoint)
{
    node = nullptr;
    return false;
}

void OvGlBmDigitizer::DoPickObjDigitize(const QPoint&)
{
}

void OvGlBmDigitizer::DigitizeAction(OvGlDigitizeAction*)
{
}

void OvGlBmDigitizer::mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    // Tests the buttons held, not the one just pressed, so a second button pressed during a left
    // drag decides the drag's kind again.
    if (event->buttons() & Qt::LeftButton) {
        OvObjNode* node = nullptr;
        // True when the press hit nothing; moveCamera then moves the camera instead of calling the
        // pick step.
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
    if (!viewer || !viewer->GetSceneObjectsMgr())
        return;
    const QPoint pos = event->pos();
    if ((event->buttons() & Qt::LeftButton) && !m_bRotation)
        DoPickObjDigitize(pos);
    else if (!OvGlDigitizeSteps::MoveCamera(viewer, event->buttons(), m_last, pos, false))
        return;
    // Reached only when the move was used. Otherwise m_last stays, and the next move is measured
    // from the older position.
    m_last = pos;
}

void OvGlBmDigitizer::wheelEvent(OvViewsBridge* bridge, QWheelEvent* event)
{
    OvGlDigitizeSteps::WheelZoom(GetGlBmSceneViewer(bridge), event);
}
