#pragma once

#include "OvPlotLayerTool.h"

// The selection tool (type 0): click, shift-click and rubber-band selection; it moves the
// selected layers, resizes a single one by its handles, clones with Ctrl, and offers the
// layer menu and the Delete and Alt+Return keys.
class OvPlotLayerToolSelection : public OvPlotLayerTool
{
public:
    enum DragMode { eDragNone = 0, eDragBand = 1, eDragMove = 2, eDragResize = 3 };

    OvPlotLayerToolSelection();
    ~OvPlotLayerToolSelection() override;

    void OnMousePress(OvPlotScrollArea* view, QMouseEvent* e) override;
    void OnMouseDoubleClick(OvPlotScrollArea* view, QMouseEvent* e) override;
    void OnMouseRelease(OvPlotScrollArea* view, QMouseEvent* e) override;
    void OnMouseMove(OvPlotScrollArea* view, QMouseEvent* e) override;
    void OnContextMenu(OvPlotScrollArea* view, QContextMenuEvent* e, QMenu* menu) override;
    void OnKeyPress(OvPlotScrollArea* view, QKeyEvent* e) override;
    void OnEditProperties(OvPlotScrollArea* view) override;

    int GetDragMode() const { return m_nDragMode; }

private:
    int m_nDragMode = eDragNone;
    int m_nDragHandle = 0;
    QPoint m_toolPoint;
};
