/*
 * Keeps a composite to one viewer-bridge layer by checking each child before the base class takes
 * it. The layers manager asks for that child when it gathers viewer layers, and newEmpty supplies
 * an empty shell of this class for cloning.
 */
#include "OvPlotLayerCompositeBridge.h"

#include "OvPlotLayerViewerBridge.h"

OV_IMPLEMENT_RUNTIME(OvPlotLayerCompositeBridge, OvPlotLayerComposite, sizeof(OvPlotLayerCompositeBridge))

OvPlotLayerCompositeBridge::OvPlotLayerCompositeBridge() = default;

OvPlotLayerCompositeBridge::~OvPlotLayerCompositeBridge() = default;

OvPlotLayerViewerBridge* OvPlotLayerCompositeBridge::GetViewerBridgeChild() const
{
    for (OvPlotLayer* child : m_children) {
        if (auto* bridge = dynamic_cast<OvPlotLayerViewerBridge*>(child))
            return bridge;
    }
    return nullptr;
}

bool OvPlotLayerCompositeBridge::AddChild(OvPlotLayer* child)
{
    if (auto* bridge = dynamic_cast<OvPlotLayerViewerBridge*>(child)) {
        // Adding the held bridge again reports success without a second entry; a different one is
        // refused.
        if (OvPlotLayerViewerBridge* held = GetViewerBridgeChild())
            return held == bridge;
    }
    return OvPlotLayerComposite::AddChild(child);
}

OvPlotLayerComposite* OvPlotLayerCompositeBridge::newEmpty() const
{
    return new OvPlotLayerCompositeBridge;
}
