/*
 * Turns mouse events on a section view into camera steps and leaves picking to overridable hooks.
 * A press asks HitTest whether a left drag may turn the scene and stores the position; moves then
 * go through moveCamera, which measures from that position and advances it.
 */
#include "OvGlSectionDigitizer.h"

#include "OvGlDigitizeSteps.h"
#include "OvGlSectionSceneObjectsMgr.h"
#include "OvGlSectionSceneViewer.h"
#include "OvGlSectionViewBridge.h"

#include <QMouseEvent>

OV_IMPLEMENT_RUNTIME(OvGlSectionDigitizer, OvGlDigitizer, sizeof(OvGlSectionDigitizer))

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

// With no hit ever reported, a left press in this class leaves rotation allowed, and
// DoPickObjDigitize is not reached until a subclass finds nodes.
bool OvGlSectionDigitizer::HitTest(OvObjNode*& node, OvViewsBridge*, QPoint)
{
    node = nullptr;
    return false;
}

void OvGlSectionDigitizer::DoPickObjDigitize(const QPoint&)
{
}

void OvGlSectionDigitizer::DigitizeAction(OvGlDigitizeAction*)
{
}

void OvGlSectionDigitizer::mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        OvObjNode* node = nullptr;
        // Decided at the press and kept for the drag, so leaving the object midway does not start
        // a rotation. Pressing a second button while the left one is held tests again.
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
    if (!viewer || !viewer->GetSceneObjectsMgr())
        return;
    const QPoint pos = event->pos();
    if ((event->buttons() & Qt::LeftButton) && !m_bRotation)
        DoPickObjDigitize(pos);
    else if (!OvGlDigitizeSteps::MoveCamera(viewer, event->buttons(), m_last, pos, rotate))
        return;
    // Reached only after a pick or a camera step; otherwise m_last keeps the old position, which
    // the pick digitizer compares on release.
    m_last = pos;
}

void OvGlSectionDigitizer::wheelEvent(OvViewsBridge* bridge, QWheelEvent* event)
{
    OvGlDigitizeSteps::WheelZoom(GetGlSectionSceneViewer(bridge), event);
}
