#pragma once

#include "OvPlotLayerViewerBase.h"
#include "OvPlotLayerWidget.h"

#include <QPointer>


// A live 3D view on the page: a child widget of the page view in which a 3D view bridge
// shows its viewer, framed by a 10-pixel grid whose labels run over the map range.
class OvPlotLayerViewerBridge : public OvPlotLayerViewerBase
{
    OV_DECLARE_RUNTIME(OvPlotLayerViewerBridge)

public:
    OvPlotLayerViewerBridge();
    OvPlotLayerViewerBridge(OvPlotScrollArea* view, const QRect& rect);
    ~OvPlotLayerViewerBridge() override;

    void FreeMe() override;
    void DrawLayer(QPainter* painter, QRect rect, OvPlotScrollArea* view, enumExportMode mode) override;
    void NotifySeletedMe() override;
    void MoveTo(const QRect& position, OvPlotScrollArea* view, bool keepUnzoomed) override;
    OvPlotLayer* CloneMe(OvPlotLayersManager* manager) override;
    virtual OvPlotLayerWidget* CreateLayerWidget();
    virtual OvPlotLayerWidget* EnsureWidget();
    virtual void UpdateWidgetGeometry();

    QRect GetWidgetRect() const;
    void DrawAxes(QPainter* painter, QRect r);
    OvPlotLayerWidget* GetLayerWidget() const { return m_pWidget; }
    OvPlotScrollArea* GetView() const { return m_pView; }
    void SetMapRange(double xmin, double ymin, double xmax, double ymax);

private:
    // The widget is a child of the view and may go with it first.
    QPointer<OvPlotLayerWidget> m_pWidget;
    OvPlotScrollArea* m_pView = nullptr;
    double m_xMin = 0, m_yMin = 0, m_xMax = 1000, m_yMax = 1000;
};
