#pragma once

#include "OvPlotLayerGroup.h"

class OvPlotLayerViewerBridge;

// The group of a map on the page: its viewport layer and, on request, the default
// layout of a viewport and a title.
class OvPlotLayerGroupMap : public OvPlotLayerGroup
{
    OV_DECLARE_RUNTIME(OvPlotLayerGroupMap)

public:
    OvPlotLayerGroupMap();
    OvPlotLayerGroupMap(OvPlotLayersManager* manager, const QRect& rect);
    ~OvPlotLayerGroupMap() override;
    OvPlotLayerGroupMap& operator=(const OvPlotLayerGroupMap& other);

    void InitGroupLayers() override;
    OvPlotLayer* CreateLayer(OvPlotLayer::enumLayerType type, const QRect& rect) override;
    void AddLayer(OvPlotLayer* layer) override;
    void RemoveLayer(OvPlotLayer* layer) override;
    void SeparateLayer(OvPlotLayer* layer) override;

    OvPlotLayerViewerBridge* GetLayerViewport() const { return m_pViewport; }

private:
    OvPlotLayerViewerBridge* m_pViewport = nullptr;
};
