/*
 * Holds layers in drawing order and runs adding, drawing, hit testing and destruction over that
 * one list. Drawing goes from first to last, so the last layer lies on top and hit testing starts
 * from it. RemoveLayer destroys a layer, while SeparateLayer only lets go of it; the destructor
 * destroys whatever is still listed.
 */
#include "OvPlotLayerGroup.h"

#include <QPainter>

#include <algorithm>

OV_IMPLEMENT_RUNTIME(OvPlotLayerGroup, OvObject, sizeof(OvPlotLayerGroup))

OvPlotLayerGroup::OvPlotLayerGroup() = default;

OvPlotLayerGroup::OvPlotLayerGroup(OvPlotLayersManager* manager, const QRect& rect)
    : m_pManager(manager), m_nGroupID(unsigned(quint64(OvObject::CreateUniqueID()) & 0xffffffffu)), m_rect(rect)
{
}

OvPlotLayerGroup::~OvPlotLayerGroup()
{
    // The list is emptied before any layer is destroyed, so code reached from DeleteMe finds no
    // dead entries in the group.
    const std::vector<OvPlotLayer*> layers = std::move(m_layers);
    m_layers.clear();
    for (OvPlotLayer* layer : layers) {
        if (layer)
            layer->DeleteMe();
    }
}

OvPlotLayerGroup& OvPlotLayerGroup::operator=(const OvPlotLayerGroup& other)
{
    if (this == &other)
        return *this;
    OvObject::operator=(other);
    m_pManager = other.m_pManager;
    m_eGroupType = other.m_eGroupType;
    m_nGroupID = other.m_nGroupID;
    m_strName = other.m_strName;
    m_layers = other.m_layers;
    m_rect = other.m_rect;
    return *this;
}

QString OvPlotLayerGroup::GetName()
{
    return m_strName;
}

void OvPlotLayerGroup::InitGroupLayers()
{
}

OvPlotLayer* OvPlotLayerGroup::CreateLayer(OvPlotLayer::enumLayerType, const QRect&)
{
    return nullptr;
}

void OvPlotLayerGroup::AddLayer(OvPlotLayer* layer)
{
    if (!layer)
        return;
    m_layers.push_back(layer);
    layer->SetLayerGroup(this);
}

void OvPlotLayerGroup::RemoveLayer(OvPlotLayer* layer)
{
    if (!layer)
        return;
    const auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    // A layer of another group is not this group's to destroy.
    if (it == m_layers.end())
        return;
    // Erased first, so the list holds no pointer to the layer while it is being destroyed.
    m_layers.erase(it);
    layer->DeleteMe();
}

void OvPlotLayerGroup::SeparateLayer(OvPlotLayer* layer)
{
    const auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    if (!layer || it == m_layers.end())
        return;
    // The layer stays alive and its group pointer is left as it was; whoever separated it now has
    // to see to its life.
    m_layers.erase(it);
}

OvPlotLayer* OvPlotLayerGroup::MapLayerAtPos(const QPoint& point)
{
    // Both corners are inclusive, so the probe is 3 by 3 pixels: the point (10, 20) covers 9 to 11
    // across and 19 to 21 down.
    const QRect probe(QPoint(point.x() - 1, point.y() - 1), QPoint(point.x() + 1, point.y() + 1));
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
        if (*it && (*it)->Intersects(probe))
            return *it;
    }
    return nullptr;
}

void OvPlotLayerGroup::DrawLayers(const std::vector<OvPlotLayer*>& layers, QPainter* painter, QRect rect,
                                  OvPlotScrollArea* view, OvPlotLayer::enumExportMode mode)
{
    for (OvPlotLayer* layer : layers) {
        if (!layer)
            continue;
        // A painter still active from the caller must be ended, as a QPainter cannot begin twice.
        if (mode == OvPlotLayer::eExportView && painter->isActive())
            painter->end();
        layer->DrawLayer(painter, rect, view, mode);
        if (mode == OvPlotLayer::eExportView && layer->IsSelceted())
            layer->DrawTracker(painter, rect, view, OvPlotLayer::eTrackerSelected);
    }
}

void OvPlotLayerGroup::DrawLayer(QPainter* painter, QRect rect, OvPlotScrollArea* view, OvPlotLayer::enumExportMode mode)
{
    if (painter)
        DrawLayers(m_layers, painter, rect, view, mode);
}
