/*
 * Builds a map group's default layers and keeps a direct link to its viewport. InitGroupLayers
 * places them as fractions of the group rectangle, creating each through CreateLayer and passing
 * it to AddLayer. Adding, removing and separating are overridden to keep the link in step with the
 * list that the base class owns.
 */
#include "OvPlotLayerGroupMap.h"

#include "OvPlotLayerLabel.h"
#include "OvPlotLayerViewerBridge.h"

OV_IMPLEMENT_RUNTIME(OvPlotLayerGroupMap, OvPlotLayerGroup, sizeof(OvPlotLayerGroupMap))

OvPlotLayerGroupMap::OvPlotLayerGroupMap() = default;

OvPlotLayerGroupMap::OvPlotLayerGroupMap(OvPlotLayersManager* manager, const QRect& rect)
    : OvPlotLayerGroup(manager, rect)
{
    m_eGroupType = OvPlotLayer::eLayerMap;
}

OvPlotLayerGroupMap::~OvPlotLayerGroupMap() = default;

OvPlotLayerGroupMap& OvPlotLayerGroupMap::operator=(const OvPlotLayerGroupMap& other)
{
    OvPlotLayerGroup::operator=(other);
    m_pViewport = other.m_pViewport;
    return *this;
}

void OvPlotLayerGroupMap::InitGroupLayers()
{
    OvPlotLayerGroup::InitGroupLayers();
    // An empty rectangle, which is what AddMapLayer gives its groups, has no room to share out.
    if (m_rect.left() > m_rect.right() || m_rect.top() > m_rect.bottom())
        return;
    const int L = m_rect.left(), T = m_rect.top(), W = m_rect.width(), H = m_rect.height();
    struct Place
    {
        OvPlotLayer::enumLayerType type;
        double l, t, w, h;
    };
    const Place places[] = {
        {OvPlotLayer::eLayerViewport, 0, 0.054, 1, 0.6},
        {OvPlotLayer::eLayerLabel, 0.43, 0.006, 0.15, 0.04},
        {OvPlotLayer::eLayerLegend, 0.027, 0.661, 0.32, 0.3},
        {OvPlotLayer::eLayerScale, 0.5, 0.661, 0.4, 0.1},
    };
    for (const Place& p : places) {
        // Fractions are cut to whole pixels: in a group of 200 by 300 at the origin the viewport
        // starts at (0, 16), from 16.2, and measures 200 by 180.
        const QRect r(L + int(p.l * W), T + int(p.t * H), int(p.w * W), int(p.h * H));
        OvPlotLayer* layer = CreateLayer(p.type, r);
        if (p.type == OvPlotLayer::eLayerViewport)
            m_pViewport = dynamic_cast<OvPlotLayerViewerBridge*>(layer);
        AddLayer(layer);
    }
}

OvPlotLayer* OvPlotLayerGroupMap::CreateLayer(OvPlotLayer::enumLayerType type, const QRect& rect)
{
    switch (type) {
    case OvPlotLayer::eLayerViewport:
        // The viewer has no view yet; DrawLayer supplies one and then makes the widget.
        return new OvPlotLayerViewerBridge(nullptr, rect);
    case OvPlotLayer::eLayerLabel:
        return new OvPlotLayerLabel(rect);
    default:
        return nullptr;
    }
}

void OvPlotLayerGroupMap::AddLayer(OvPlotLayer* layer)
{
    OvPlotLayerGroup::AddLayer(layer);
    // A later viewport takes over the link, though the earlier one stays in the list.
    if (layer && layer->GetLayerType() == OvPlotLayer::eLayerViewport)
        m_pViewport = dynamic_cast<OvPlotLayerViewerBridge*>(layer);
}

void OvPlotLayerGroupMap::RemoveLayer(OvPlotLayer* layer)
{
    // The viewport link must not outlive its layer.
    if (layer && layer == m_pViewport)
        m_pViewport = nullptr;
    OvPlotLayerGroup::RemoveLayer(layer);
}

void OvPlotLayerGroupMap::SeparateLayer(OvPlotLayer* layer)
{
    if (layer && layer == m_pViewport)
        m_pViewport = nullptr;
    OvPlotLayerGroup::SeparateLayer(layer);
}
