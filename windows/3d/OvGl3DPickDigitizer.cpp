#include "OvGl3DPickDigitizer.h"

#include "OvGl3DSceneObjectsMgr.h"
#include "OvGl3DSceneViewer.h"
#include "OvMainWindow.h"
#include "OvMenuAgencyFactory.h"
#include "OvUiPrompts.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <GL/glu.h>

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
    OvGl3DSceneViewer* viewer = GetGl3DSceneViewer(bridge);
    OvGl3DSceneObjectsMgr* scene = GetGlScene3DMgr(bridge);
    if (!viewer || !scene)
        return QStringList();
    // The depth belongs to this view: with several GL views open another context may be current.
    viewer->makeCurrent();
    OvGlCamera* camera = scene->GetCamera();
    int* viewport = camera->GetViewPort();
    const int windowY = viewport[3] - pos.y() - 1;
    GLfloat depth = 1.0f;
    glReadBuffer(GL_BACK);
    glReadPixels(pos.x(), windowY, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    QStringList texts{QString(), QStringLiteral(" x:%1  y:%2 ").arg(pos.x()).arg(pos.y())};
    double x = 0, y = 0, z = 0;
    if (depth < 1.0f &&
        gluUnProject(pos.x(), windowY, depth, camera->GetModelViewMatrix(), camera->GetProjectMatrix(), viewport, &x,
                     &y, &z) == GL_TRUE) {
        double ox = x, oy = y, oz = z;
        scene->GetOriginalObjCoord(x, y, z, ox, oy, oz);
        texts << QStringLiteral(" x:%1  y:%2  z:%3 ").arg(QString::number(ox), QString::number(oy), QString::number(oz));
    } else {
        texts << QString();
    }
    return texts;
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
