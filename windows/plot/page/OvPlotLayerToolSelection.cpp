/*
 * Turns press, move and release into one of three drags: resizing a layer, moving the selection or
 * stretching a selection band. The press picks the mode, the moves act on it and the release ends
 * it, so mode, handle and last mouse point carry over between events. The selection itself lives
 * in the view, which this tool asks to change it.
 */
#include "OvPlotLayerToolSelection.h"

#include "OvPlotLayer.h"
#include "OvPlotLayersManager.h"
#include "OvPlotScrollArea.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

// A QRect built from two corners includes both, so the second is pulled in by one pixel: (10,10)
// to (30,25) gives 20 by 15. A click without movement gives an empty band, and normalized()
// handles drags up or to the left.
QRect band(const QPoint& from, const QPoint& to)
{
    return QRect(from, to - QPoint(1, 1)).normalized();
}

} // namespace

OvPlotLayerToolSelection::OvPlotLayerToolSelection() : OvPlotLayerTool(0)
{
}

OvPlotLayerToolSelection::~OvPlotLayerToolSelection() = default;

void OvPlotLayerToolSelection::OnMousePress(OvPlotScrollArea* view, QMouseEvent* e)
{
    const QPoint p = e->pos();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    m_nDragMode = eDragNone;
    std::vector<OvPlotLayer*>* selection = view->GetCurSelLayers();
    // Handles are tried only for a single selected layer, and before the layer hit test, so a
    // handle wins over another layer lying under the same point.
    if (selection->size() == 1) {
        m_nDragHandle = selection->front()->HitTest(p, view, true);
        if (m_nDragHandle != 0)
            m_nDragMode = eDragResize;
    }
    if (m_nDragMode == eDragNone) {
        if (OvPlotLayer* layer = view->GetLayersManager()->MapLayerAtPos(p)) {
            m_nDragMode = eDragMove;
            if (!view->IsSelectedLayer(layer))
                view->SelectLayer(layer, shift);
            // Runs after the selection is settled. The clones become the selection, so the drag
            // moves the copies and the originals stay in place.
            if (e->modifiers() & Qt::ControlModifier)
                view->CloneCurSelLayers();
        }
    }
    if (m_nDragMode == eDragNone) {
        // Shift keeps the old selection. The release adds the band's layers in either case,
        // because the clearing is done here.
        if (!shift)
            view->SelectLayer(nullptr, false);
        m_nDragMode = eDragBand;
        view->SetRubberBand(QRect());
    }
    m_toolPoint = p;
    OvPlotLayerTool::OnMousePress(view, e);
}

void OvPlotLayerToolSelection::OnMouseMove(OvPlotScrollArea* view, QMouseEvent* e)
{
    const QPoint q = e->pos();
    if (m_nDragMode == eDragBand) {
        view->SetRubberBand(band(s_pressPoint, q));
        OvPlotLayerTool::OnMouseMove(view, e);
        return;
    }
    // Measured from the previous move, not from the press, because the layers have already
    // followed earlier moves: a press at x = 100 and moves to 105 and 112 shift by 5, then 7.
    const QPoint shift = q - m_toolPoint;
    const std::vector<OvPlotLayer*> selection = *view->GetCurSelLayers();
    for (OvPlotLayer* layer : selection) {
        if (m_nDragMode == eDragMove)
            layer->MoveTo(layer->GetRect().translated(shift), view, false);
        else if (m_nDragHandle != 0)
            layer->MoveHandleTo(m_nDragHandle, q, view);
    }
    m_toolPoint = q;
    s_lastPoint = q;
    if (GetCurrentToolType() != 0)
        return;
    if (m_nDragMode == eDragResize && !selection.empty())
        view->viewport()->setCursor(selection.front()->GetHandleCursor(m_nDragHandle));
    else if (m_nDragMode != eDragResize)
        OvPlotLayerTool::OnMouseMove(view, e);
}

void OvPlotLayerToolSelection::OnMouseRelease(OvPlotScrollArea* view, QMouseEvent* e)
{
    if (m_nDragMode == eDragBand) {
        // Must run before the base handler, which overwrites s_lastPoint; the band thus ends where
        // the last move left it.
        const QRect r = band(s_pressPoint, s_lastPoint);
        view->SetRubberBand(QRect());
        view->SelectLayersWithinRect(r, true);
    } else if (m_nDragMode == eDragMove || m_nDragMode == eDragResize) {
        view->OnUpdate(view, 0, nullptr);
    }
    m_nDragMode = eDragNone;
    OvPlotLayerTool::OnMouseRelease(view, e);
}

void OvPlotLayerToolSelection::OnMouseDoubleClick(OvPlotScrollArea* view, QMouseEvent* e)
{
    if (e->modifiers() & Qt::ShiftModifier) {
        if (OvPlotLayer* layer = view->GetLayersManager()->MapLayerAtPos(e->pos()))
            view->DeselectLayer(layer);
    } else if (view->GetCurSelLayers()->size() == 1) {
        view->GetCurSelTailLayer()->OnOpenLayerEdit(view);
    }
    OvPlotLayerTool::OnMouseDoubleClick(view, e);
}

void OvPlotLayerToolSelection::OnContextMenu(OvPlotScrollArea* view, QContextMenuEvent* e, QMenu* menu)
{
    if (!view || !e || !menu)
        return;
    OvPlotLayer* layer = view->GetLayersManager()->MapLayerAtPos(e->pos());
    if (!layer)
        return;
    // A layer outside the selection replaces it, while a click on a selected layer keeps the whole
    // selection for the menu. The count below is read after this.
    if (!view->IsSelectedLayer(layer))
        view->SelectLayer(layer, false);
    const size_t count = view->GetCurSelLayers()->size();
    if (count == 0)
        return;
    if (menu->actions().size() > 1)
        menu->addSeparator();
    // The menu owns its entries, so they go with it.
    auto add = [menu](const char* text) {
        auto* action = new QAction(QObject::tr(text), menu);
        menu->addAction(action);
        return action;
    };
    add("Move Layers to Front\tCtrl + Plus");
    add("Move Layers to Back\tCtrl + Minus");
    add("Move Layers Forward\tPlus");
    add("Move Layers Back\tMinus");
    if (count > 1)
        QObject::connect(add("Group Layers"), &QAction::triggered, view, &OvPlotScrollArea::slotEditGroupLayers);
    if (count == 1)
        QObject::connect(add("Layer Properties\tAlt + Enter"), &QAction::triggered, view,
                         &OvPlotScrollArea::slotEditLayerProperties);
    QObject::connect(add("Remove Layers\tDelete"), &QAction::triggered, view, &OvPlotScrollArea::slotEditDeleteLayers);
}

void OvPlotLayerToolSelection::OnKeyPress(OvPlotScrollArea* view, QKeyEvent* e)
{
    // Alt must be the only modifier for the properties key; Alt+Shift+Return does nothing here.
    if (e->key() == Qt::Key_Delete)
        view->slotEditDeleteLayers();
    else if (e->key() == Qt::Key_Return && e->modifiers() == Qt::AltModifier)
        view->slotEditLayerProperties();
}

void OvPlotLayerToolSelection::OnEditProperties(OvPlotScrollArea* view)
{
    if (view->GetCurSelLayers()->size() == 1)
        view->GetCurSelLayers()->front()->OnEditProperties(view);
}
