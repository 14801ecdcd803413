/*
 * Turns drags, wheel turns and mouse positions into camera changes, picks and popup menus on a
 * viewer's scene. A camera step changes the scene first, then calls NoteCameraMoving and requests
 * a repaint with update(). No state is kept between calls: the caller holds the last mouse
 * position and advances it only when MoveCamera returns true.
 */
#include "OvGlDigitizeSteps.h"

#include "OvGlSceneObjectsMgr.h"
#include "OvGlSceneViewer.h"
#include "OvMenuAgencyFactory.h"
#include "OvUiPrompts.h"

#include <QMenu>
#include <QPointer>
#include <QWheelEvent>

#include <cmath>

namespace {

// Shows a cursor for one camera step and puts the previous one back.
class CursorStep
{
public:
    CursorStep(QWidget* widget, Qt::CursorShape shape)
        : m_pWidget(widget), m_bHadCursor(widget->testAttribute(Qt::WA_SetCursor)), m_previous(widget->cursor())
    {
        m_pWidget->setCursor(shape);
    }
    ~CursorStep()
    {
        // A widget without a cursor of its own goes back to inheriting its parent's; setting the
        // saved one would pin it.
        if (m_bHadCursor)
            m_pWidget->setCursor(m_previous);
        else
            m_pWidget->unsetCursor();
    }
    CursorStep(const CursorStep&) = delete;
    CursorStep& operator=(const CursorStep&) = delete;

private:
    QWidget* m_pWidget;
    bool m_bHadCursor;
    QCursor m_previous;
};

} // namespace

bool OvGlDigitizeSteps::MoveCamera(OvGlSceneViewer* viewer, Qt::MouseButtons buttons, const QPoint& last,
                                   const QPoint& pos, bool turn)
{
    OvGlSceneObjectsMgr* scene = viewer->GetSceneObjectsMgr();
    const int dx = last.x() - pos.x();
    const int dy = last.y() - pos.y();
    // With several buttons held, left wins over right and right over middle.
    if (buttons & Qt::LeftButton) {
        if (!turn)
            return true;
        // The axis lies in the screen plane, at right angles to the drag. Dragging 10 pixels right
        // gives dx = -10, d = 30, an angle of about 9.55 and the axis (0, -1/3, 0).
        const double d = 3.0 * std::sqrt(double(dx) * dx + double(dy) * dy);
        // Without movement d is 0 and the axis would divide by it.
        if (d < 1e-20)
            return false;
        CursorStep step(viewer, Qt::ClosedHandCursor);
        scene->SetAxisRotation(d / 3.1416, dy / d, dx / d, 0);
        scene->NoteCameraMoving();
        viewer->update();
    } else if (buttons & Qt::RightButton) {
        // A drag along one axis only waits: the step is taken once the mouse also moves sideways.
        if (dx == 0 || dy == 0)
            return false;
        CursorStep step(viewer, Qt::ClosedHandCursor);
        // Dragging down gives 1.075, dragging up its reciprocal.
        scene->Zoom(dy < 0 ? 1.075 : 0.9302325581395349);
        scene->NoteCameraMoving();
        viewer->update();
    } else if (buttons & Qt::MiddleButton) {
        if (dx == 0 || dy == 0)
            return false;
        CursorStep step(viewer, Qt::SizeAllCursor);
        scene->MoveScene(last.x(), last.y(), pos.x(), pos.y());
        scene->NoteCameraMoving();
        viewer->update();
    }
    return true;
}

void OvGlDigitizeSteps::WheelZoom(OvGlSceneViewer* viewer, const QWheelEvent* event)
{
    OvGlSceneObjectsMgr* scene = viewer ? viewer->GetSceneObjectsMgr() : nullptr;
    if (!scene)
        return;
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    scene->Zoom(steps > 0 ? steps * 1.075 : 1.0 / (-steps * 1.075));
    scene->NoteCameraMoving();
    viewer->update();
}

bool OvGlDigitizeSteps::HitTest(OvGlSceneObjectsMgr* scene, OvObjNode*& node, const QPoint& pos)
{
    node = nullptr;
    if (!scene)
        return false;
    const int name = scene->MakeSelect(pos.x(), pos.y());
    // Zero is a valid name; only negative ones mean no hit.
    if (name < 0)
        return false;
    node = scene->FindObjNodeByName(name);
    return node != nullptr;
}

void OvGlDigitizeSteps::ExecNodeMenu(OvObjNode* node, QWidget* parent, const QPoint& globalPos)
{
    // A command of the menu may close the view, and the menu with it.
    QPointer<QMenu> menu = new QMenu(parent);
    OvMenuAgencyFactory::AppendPopupMenu(node, menu);
    if (!menu->isEmpty())
        OvUiPrompts::ExecMenu(menu, globalPos);
    // Null if the menu has already been destroyed, and deleting null does nothing.
    delete menu.data();
}
