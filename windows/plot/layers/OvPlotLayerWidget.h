#pragma once

#include <QWidget>

class OvPlotLayerViewerBridge;
class OvViewsBridge;

// The child of the page view in which a viewer-bridge layer's view bridge shows its view.
class OvPlotLayerWidget : public QWidget
{
public:
    OvPlotLayerWidget(QWidget* parent, OvPlotLayerViewerBridge* layer);
    ~OvPlotLayerWidget() override;

    // Takes the bridge, deleting the previous one, and lays its view widget out inside.
    void SetViewBridge(OvViewsBridge* bridge);
    OvViewsBridge* GetViewBridge() const { return m_pBridge; }
    OvPlotLayerViewerBridge* GetLayer() const { return m_pLayer; }

private:
    OvPlotLayerViewerBridge* m_pLayer;
    OvViewsBridge* m_pBridge = nullptr;
};
