#include "OvGlBmPickDigitizer.h"

#include "OvGlBmSceneObjectsMgr.h"
#include "OvGlFaceViewer.h"
#include "OvMainWindow.h"
#include "OvMenuAgencyFactory.h"
#include "OvUiPrompts.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

OV_IMPLEMENT_RUNTIME(OvGlBmPickDigitizer, OvGlBmDigitizer, sizeof(OvGlBmPickDigitizer))

OvGlBmPickDigitizer::OvGlBmPickDigitizer() = default;

OvGlBmPickDigitizer::~OvGlBmPickDigitizer() = default;

bool OvGlBmPickDigitizer::HitTest(OvObjNode*& node, OvViewsBridge* bridge, QPoint pos)
{
    node = nullptr;
    OvGlBmSceneObjectsMgr* scene = GetGlSceneBmMgr(bridge);
    if (!scene)
        return false;
    const int name = scene->MakeSelect(pos.x(), pos.y());
    if (name < 0)
        return false;
    node = scene->FindObjNodeByName(name);
    return node != nullptr;
}

void OvGlBmPickDigitizer::mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    OvGlBmDigitizer::mousePressEvent(bridge, event);
    SetViewFocusTracking(true);
    m_press = event->pos();
}

void OvGlBmPickDigitizer::mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    SetViewFocusTracking(false);
    if (event->button() != Qt::RightButton || m_last != m_press)
        return;
    OvObjNode* node = nullptr;
    if (!HitTest(node, bridge, event->pos()))
        return;
    // A command of the menu may close the view, and the menu with it.
    QPointer<QMenu> menu = new QMenu(GetGlBmSceneViewer(bridge));
    OvMenuAgencyFactory::AppendPopupMenu(node, menu);
    if (!menu->isEmpty())
        OvUiPrompts::ExecMenu(menu, event->globalPos());
    delete menu.data();
}

QStringList OvGlBmPickDigitizer::CoordinateTexts(OvViewsBridge* bridge, const QPoint& pos)
{
    OvGlBmSceneObjectsMgr* scene = GetGlSceneBmMgr(bridge);
    return scene ? scene->CoordinateTexts(pos) : QStringList();
}

void OvGlBmPickDigitizer::mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    const QStringList texts = CoordinateTexts(bridge, event->pos());
    if (texts.isEmpty())
        return;
    if (OvMainWindow* main = GetMainWindow())
        main->UpdateStatusBar(OvMainWindow::eStatusTexts, QVariant(texts));
    moveCamera(bridge, event);
}
