/*
 * Adds real hit testing, a context menu and status bar texts to the plain section digitizer. The
 * base press handler calls the HitTest override here, so a left press on an object turns the
 * following drag into a pick.
 */
#include "OvGlSectionPickDigitizer.h"

#include "OvGlDigitizeSteps.h"
#include "OvGlSectionSceneObjectsMgr.h"
#include "OvGlSectionSceneViewer.h"
#include "OvMainWindow.h"

#include <QMouseEvent>

OV_IMPLEMENT_RUNTIME(OvGlSectionPickDigitizer, OvGlSectionDigitizer, sizeof(OvGlSectionPickDigitizer))

OvGlSectionPickDigitizer::OvGlSectionPickDigitizer() = default;

OvGlSectionPickDigitizer::~OvGlSectionPickDigitizer() = default;

bool OvGlSectionPickDigitizer::HitTest(OvObjNode*& node, OvViewsBridge* bridge, QPoint pos)
{
    return OvGlDigitizeSteps::HitTest(GetGlSceneSectionMgr(bridge), node, pos);
}

void OvGlSectionPickDigitizer::mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    OvGlSectionDigitizer::mousePressEvent(bridge, event);
    SetViewFocusTracking(true);
    m_press = event->pos();
}

void OvGlSectionPickDigitizer::mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    SetViewFocusTracking(false);
    // Both positions start equal at the press, and m_last moves only with a pick or a camera step.
    // A right press at (40, 30) with a zoom step ending at (40, 50) leaves them different, so no
    // menu opens.
    if (event->button() != Qt::RightButton || m_last != m_press)
        return;
    OvObjNode* node = nullptr;
    if (!HitTest(node, bridge, event->pos()))
        return;
    OvGlDigitizeSteps::ExecNodeMenu(node, GetGlSectionSceneViewer(bridge), event->globalPos());
}

QStringList OvGlSectionPickDigitizer::CoordinateTexts(OvViewsBridge* bridge, const QPoint& pos)
{
    OvGlSectionSceneObjectsMgr* scene = GetGlSceneSectionMgr(bridge);
    return scene ? scene->CoordinateTexts(pos) : QStringList();
}

void OvGlSectionPickDigitizer::mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    const QStringList texts = CoordinateTexts(bridge, event->pos());
    // Without a section scene behind the bridge the list is empty, and the move ends before the
    // status bar and the camera.
    if (texts.isEmpty())
        return;
    if (OvMainWindow* main = GetMainWindow())
        main->UpdateStatusBar(OvMainWindow::eStatusTexts, QVariant(texts));
    moveCamera(bridge, event, false);
}
