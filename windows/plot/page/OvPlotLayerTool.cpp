/*
 * Keeps the state that the page view's tools share and the default handling of their events. The
 * view finds the current tool with FindTool and forwards its events; a press stores both points,
 * moves and the release update the last one. Release and cancel then fall back to tool type 0.
 */
#include "OvPlotLayerTool.h"

#include "OvPlotScrollArea.h"

#include <QMouseEvent>

QPoint OvPlotLayerTool::s_pressPoint;
QPoint OvPlotLayerTool::s_lastPoint;
int OvPlotLayerTool::s_nCurrentToolType = 0;

OvPlotLayerTool::OvPlotLayerTool(int toolType) : m_nToolType(toolType)
{
}

OvPlotLayerTool::~OvPlotLayerTool() = default;

std::vector<OvPlotLayerTool*>& OvPlotLayerTool::Tools()
{
    static std::vector<OvPlotLayerTool*> tools;
    return tools;
}

// The first match in list order wins; null entries are skipped, and an unregistered type gives
// null, which the view's handlers check for.
OvPlotLayerTool* OvPlotLayerTool::FindTool()
{
    for (OvPlotLayerTool* tool : Tools()) {
        if (tool && tool->m_nToolType == s_nCurrentToolType)
            return tool;
    }
    return nullptr;
}

void OvPlotLayerTool::OnMousePress(OvPlotScrollArea*, QMouseEvent* e)
{
    s_pressPoint = s_lastPoint = e->pos();
}

void OvPlotLayerTool::OnMouseDoubleClick(OvPlotScrollArea*, QMouseEvent* e)
{
    if (e->pos() == s_pressPoint)
        s_nCurrentToolType = 0;
}

void OvPlotLayerTool::OnMouseRelease(OvPlotScrollArea* view, QMouseEvent* e)
{
    s_lastPoint = e->pos();
    s_nCurrentToolType = 0;
    // Told after the type is reset, so the view reads the new type.
    view->OnLayerToolTypeChanged();
    view->viewport()->setCursor(Qt::ArrowCursor);
}

void OvPlotLayerTool::OnMouseMove(OvPlotScrollArea* view, QMouseEvent* e)
{
    s_lastPoint = e->pos();
    view->viewport()->setCursor(Qt::ArrowCursor);
}

void OvPlotLayerTool::OnContextMenu(OvPlotScrollArea*, QContextMenuEvent*, QMenu*)
{
}

void OvPlotLayerTool::OnKeyPress(OvPlotScrollArea*, QKeyEvent*)
{
}

void OvPlotLayerTool::OnKeyRelease(OvPlotScrollArea*, QKeyEvent*)
{
}

void OvPlotLayerTool::OnEditProperties(OvPlotScrollArea*)
{
}

void OvPlotLayerTool::OnCancel(OvPlotScrollArea* view)
{
    s_nCurrentToolType = 0;
    view->OnLayerToolTypeChanged();
}
