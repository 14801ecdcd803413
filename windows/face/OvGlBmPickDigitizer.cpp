/*
 * Adds picking, status texts and the node menu to the basic face view handling. The press records
 * where it began, moves update the status bar before the camera, and the release compares
 * positions to tell a click from a drag.
 */
#include "OvGlBmPickDigitizer.h"

#include "OvGlBmSceneObjectsMgr.h"
#include "OvGlDigitizeSteps.h"
#include "OvGlFaceViewer.h"
#include "OvMainWindow.h"

#include <QMouseEvent>

OV_IMPLEMENT_RUNTIME(OvGlBmPickDigitizer, OvGlBmDigitizer, sizeof(OvGlBmPickDigitizer))

OvGlBmPickDigitizer::OvGlBmPickDigitizer() = default;

OvGlBmPickDigitizer::~OvGlBmPickDigitizer() = default;

// The base press handler calls this override as well, so a left drag that starts on an object does
// not move the camera.
bool OvGlBmPickDigitizer::HitTest(OvObjNode*& node, OvViewsBridge* bridge, QPoint pos)
{
    return OvGlDigitizeSteps::HitTest(GetGlSceneBmMgr(bridge), node, pos);
}

void OvGlBmPickDigitizer::mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    // The base sets m_last to the same point that m_press gets below, so the two differ only after
    // a move that was used.
    OvGlBmDigitizer::mousePressEvent(bridge, event);
    SetViewFocusTracking(true);
    m_press = event->pos();
}

void OvGlBmPickDigitizer::mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    // Ends what the press switched on, before the early returns, so that each release undoes it
    // whichever button it was.
    SetViewFocusTracking(false);
    if (event->button() != Qt::RightButton || m_last != m_press)
        return;
    OvObjNode* node = nullptr;
    if (!HitTest(node, bridge, event->pos()))
        return;
    OvGlDigitizeSteps::ExecNodeMenu(node, GetGlBmSceneViewer(bridge), event->globalPos());
}

QStringList OvGlBmPickDigitizer::CoordinateTexts(OvViewsBridge* bridge, const QPoint& pos)
{
    OvGlBmSceneObjectsMgr* scene = GetGlSceneBmMgr(bridge);
    return scene ? scene->CoordinateTexts(pos) : QStringList();
}

void OvGlBmPickDigitizer::mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    const QStringList texts = CoordinateTexts(bridge, event->pos());
    // Without a scene there are no texts, and the camera step is skipped as well.
    if (texts.isEmpty())
        return;
    if (OvMainWindow* main = GetMainWindow())
        main->UpdateStatusBar(OvMainWindow::eStatusTexts, QVariant(texts));
    moveCamera(bridge, event);
}
