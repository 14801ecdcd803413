#include "OvGlSectionPickDigitizer.h"

#include "OvGlSectionSceneObjectsMgr.h"
#include "OvGlSectionSceneViewer.h"
#include "OvMainWindow.h"
#include "OvMenuAgencyFactory.h"
#include "OvUiPrompts.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

OV_IMPLEMENT_RUNTIME(OvGlSectionPickDigitizer, OvGlSectionDigitizer, sizeof(OvGlSectionPickDigitizer))

OvGlSectionPickDigitizer::OvGlSectionPickDigitizer() = default;

OvGlSectionPickDigitizer::~OvGlSectionPickDigitizer() = default;

bool OvGlSectionPickDigitizer::HitTest(OvObjNode*& node, OvViewsBridge* bridge, QPoint pos)
{
    node = nullptr;
    OvGlSectionSceneObjectsMgr* scene = GetGlSceneSectionMgr(bridge);
    if (!scene)
        return false;
    const int name = scene->MakeSelect(pos.x(), pos.y());
    if (name < 0)
        return false;
    node = scene->FindObjNodeByName(name);
    return node != nullptr;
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
    if (event->button() != Qt::RightButton || m_last != m_press)
        return;
    OvObjNode* node = nullptr;
    if (!HitTest(node, bridge, event->pos()))
        return;
    // A command of the menu may close the view, and the menu with it.
    QPointer<QMenu> menu = new QMenu(GetGlSectionSceneViewer(bridge));
    OvMenuAgencyFactory::AppendPopupMenu(node, menu);
    if (!menu->isEmpty())
        OvUiPrompts::ExecMenu(menu, event->globalPos());
    delete menu.data();
}

QStringList OvGlSectionPickDigitizer::CoordinateTexts(OvViewsBridge* bridge, const QPoint& pos)
{
    OvGlSectionSceneObjectsMgr* scene = GetGlSceneSectionMgr(bridge);
    return scene ? scene->CoordinateTexts(pos) : QStringList();
}

void OvGlSectionPickDigitizer::mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    const QStringList texts = CoordinateTexts(bridge, event->pos());
    if (texts.isEmpty())
        return;
    if (OvMainWindow* main = GetMainWindow())
        main->UpdateStatusBar(OvMainWindow::eStatusTexts, QVariant(texts));
    moveCamera(bridge, event, false);
}
