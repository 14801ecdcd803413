#include "OvGl3DPickDigitizer.h"

#include "OvGl3DSceneObjectsMgr.h"
#include "OvGl3DSceneViewer.h"
#include "OvMainWindow.h"
#include "OvMenuAgencyFactory.h"
#include "OvUiPrompts.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

OV_IMPLEMENT_RUNTIME(OvGl3DPickDigitizer, OvGl3DDigitizer, sizeof(OvGl3DPickDigitizer))

OvGl3DPickDigitizer::OvGl3DPickDigitizer() = default;

OvGl3DPickDigitizer::~OvGl3DPickDigitizer() = default;

bool OvGl3DPickDigitizer::HitTest(OvObjNode*& node, OvViewsBridge* bridge, QPoint pos)
{
    node = nullptr;
    OvGl3DSceneObjectsMgr* scene = GetGlScene3DMgr(bridge);
    if (!scene)
        return false;
    const int name = scene->MakeSelect(pos.x(), pos.y());
    if (name < 0)
        return false;
    node = scene->FindObjNodeByName(name);
    return node != nullptr;
}

void OvGl3DPickDigitizer::mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    OvGl3DDigitizer::mouseReleaseEvent(bridge, event);
    if (event->button() != Qt::RightButton || m_last != m_press)
        return;
    OvObjNode* node = nullptr;
    if (!HitTest(node, bridge, event->pos()))
        return;
    // A command of the menu may close the view, and the menu with it.
    QPointer<QMenu> menu = new QMenu(GetGl3DSceneViewer(bridge));
    OvMenuAgencyFactory::AppendPopupMenu(node, menu);
    if (!menu->isEmpty())
        OvUiPrompts::ExecMenu(menu, event->globalPos());
    delete menu.data();
}

QStringList OvGl3DPickDigitizer::CoordinateTexts(OvViewsBridge* bridge, const QPoint& pos)
{
    OvGl3DSceneObjectsMgr* scene = GetGlScene3DMgr(bridge);
    return scene ? scene->CoordinateTexts(pos) : QStringList();
}

void OvGl3DPickDigitizer::mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    const QStringList texts = CoordinateTexts(bridge, event->pos());
    if (texts.isEmpty())
        return;
    if (OvMainWindow* main = GetMainWindow())
        main->UpdateStatusBar(OvMainWindow::eStatusTexts, QVariant(texts));
    moveCamera(bridge, event, true);
}
