#pragma once

#include "OvPlotLayer.h"

// The kind of every layer that shows a view; the view and the layers manager gather
// these as viewer layers.
class OvPlotLayerViewerBase : public OvPlotLayer
{
    OV_DECLARE_RUNTIME(OvPlotLayerViewerBase)

public:
    OvPlotLayerViewerBase();
    explicit OvPlotLayerViewerBase(const QRect& rect);
    ~OvPlotLayerViewerBase() override;
};
