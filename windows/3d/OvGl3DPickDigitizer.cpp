/*
 * Turns mouse input in a 3D view into status bar texts, camera moves and a context menu. A move
 * first fetches the texts for the mouse position and only then moves the camera. A release runs
 * the base handling and then, for a right click, goes through the hit test to the node's menu.
 */
#include "OvGl3DPickDigitizer.h"

#include "OvGl3DSceneObjectsMgr.h"
#include "OvGl3DSceneViewer.h"
#include "OvGlDigitizeSteps.h"
#include "OvMainWindow.h"

#include <QMouseEvent>

OV_IMPLEMENT_RUNTIME(OvGl3DPickDigitizer, OvGl3DDigitizer, sizeof(OvGl3DPickDigitizer))

OvGl3DPickDigitizer::OvGl3DPickDigitizer() = default;

OvGl3DPickDigitizer::~OvGl3DPickDigitizer() = default;

bool OvGl3DPickDigitizer::HitTest(OvObjNode*& node, OvViewsBridge* bridge, QPoint pos)
{
    return OvGlDigitizeSteps::HitTest(GetGlScene3DMgr(bridge), node, pos);
}

void OvGl3DPickDigitizer::mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    OvGl3DDigitizer::mouseReleaseEvent(bridge, event);
    // The menu opens only if the last tracked position equals the press position, so a right drag
    // that ended elsewhere opens none.
    if (event->button() != Qt::RightButton || m_last != m_press)
        return;
    OvObjNode* node = nullptr;
    if (!HitTest(node, bridge, event->pos()))
        return;
    OvGlDigitizeSteps::ExecNodeMenu(node, GetGl3DSceneViewer(bridge), event->globalPos());
}

QStringList OvGl3DPickDigitizer::CoordinateTexts(OvViewsBridge* bridge, const QPoint& pos)
{
    OvGl3DSceneObjectsMgr* scene = GetGlScene3DMgr(bridge);
    return scene ? scene->CoordinateTexts(pos) : QStringList();
}

void OvGl3DPickDigitizer::mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    const QStringList texts = CoordinateTexts(bridge, event->pos());
    // Without a scene the list is empty, and the camera is left alone too.
    if (texts.isEmpty())
        return;
    if (OvMainWindow* main = GetMainWindow())
        main->UpdateStatusBar(OvMainWindow::eStatusTexts, QVariant(texts));
    moveCamera(bridge, event, true);
}
