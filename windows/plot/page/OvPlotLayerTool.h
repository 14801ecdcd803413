#pragma once

#include <QPoint>

#include <vector>

class OvPlotScrollArea;
class QContextMenuEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;

// A mouse tool of the page view. The tools live in one list for the whole library; the
// current one is the first whose type is the current tool type.
class OvPlotLayerTool
{
public:
    explicit OvPlotLayerTool(int toolType);
    virtual ~OvPlotLayerTool();

    virtual void OnMousePress(OvPlotScrollArea* view, QMouseEvent* e);
    virtual void OnMouseDoubleClick(OvPlotScrollArea* view, QMouseEvent* e);
    virtual void OnMouseRelease(OvPlotScrollArea* view, QMouseEvent* e);
    virtual void OnMouseMove(OvPlotScrollArea* view, QMouseEvent* e);
    virtual void OnContextMenu(OvPlotScrollArea* view, QContextMenuEvent* e, QMenu* menu);
    virtual void OnKeyPress(OvPlotScrollArea* view, QKeyEvent* e);
    virtual void OnKeyRelease(OvPlotScrollArea* view, QKeyEvent* e);
    virtual void OnEditProperties(OvPlotScrollArea* view);
    virtual void OnCancel(OvPlotScrollArea* view);

    int GetToolType() const { return m_nToolType; }

    static OvPlotLayerTool* FindTool();
    static void SetCurrentToolType(int type) { s_nCurrentToolType = type; }
    static int GetCurrentToolType() { return s_nCurrentToolType; }
    // A function's static, so the list exists whenever a static initialiser asks for it.
    static std::vector<OvPlotLayerTool*>& Tools();

    static QPoint s_pressPoint;
    static QPoint s_lastPoint;

protected:
    int m_nToolType;

private:
    static int s_nCurrentToolType;
};
