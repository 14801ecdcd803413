/*
 * Registers the runtime class by which the layers manager recognises viewer layers through
 * IsKindOf.
 */
#include "OvPlotLayerViewerBase.h"

OV_IMPLEMENT_RUNTIME(OvPlotLayerViewerBase, OvPlotLayer, sizeof(OvPlotLayerViewerBase))

OvPlotLayerViewerBase::OvPlotLayerViewerBase() = default;

OvPlotLayerViewerBase::OvPlotLayerViewerBase(const QRect& rect) : OvPlotLayer(rect)
{
}

OvPlotLayerViewerBase::~OvPlotLayerViewerBase() = default;
