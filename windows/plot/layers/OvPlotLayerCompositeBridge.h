#pragma once

#include "OvPlotLayerComposite.h"

class OvPlotLayerViewerBridge;

// A composite that holds at most one viewer-bridge layer; with one it counts as a
// viewer layer of the page.
class OvPlotLayerCompositeBridge : public OvPlotLayerComposite
{
    OV_DECLARE_RUNTIME(OvPlotLayerCompositeBridge)

public:
    OvPlotLayerCompositeBridge();
    ~OvPlotLayerCompositeBridge() override;

    bool AddChild(OvPlotLayer* child) override;
    OvPlotLayerViewerBridge* GetViewerBridgeChild() const;

protected:
    OvPlotLayerComposite* newEmpty() const override;
};
