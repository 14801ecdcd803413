/*
 * Keeps the page's layer groups and, through them, the life of their layers. New layers enter by
 * AddMapLayer, which picks the view's current group or makes one, and leave by RemoveMapLayer,
 * which clears them from the selection and the map and viewport lists before destruction. Those
 * lists only borrow pointers; GetViewportLayers filters the map list, so GetMapLayers has to run
 * before it. Drawing and hit testing go straight to the groups.
 */
#include "OvPlotLayersManager.h"

#include "OvPlotLayerCompositeBridge.h"
#include "OvPlotLayerGroupMap.h"
#include "OvPlotLayerViewerBridge.h"
#include "OvPlotScrollArea.h"

#include <algorithm>

OV_IMPLEMENT_RUNTIME(OvPlotLayersManager, OvObject, sizeof(OvPlotLayersManager))

OvPlotLayersManager::OvPlotLayersManager() = default;

OvPlotLayersManager::OvPlotLayersManager(OvPlotScrollArea* view) : m_pView(view)
{
}

OvPlotLayersManager::~OvPlotLayersManager()
{
    // These lists borrow layers that the groups are about to destroy.
    m_mapLayers.clear();
    m_viewportLayers.clear();
    m_oleLayers.clear();
    const std::vector<OvPlotLayerGroup*> groups = std::move(m_groups);
    m_groups.clear();
    for (OvPlotLayerGroup* group : groups)
        delete group;
}

OvPlotLayersManager& OvPlotLayersManager::operator=(const OvPlotLayersManager& other)
{
    if (this == &other)
        return *this;
    OvObject::operator=(other);
    m_mapLayers = other.m_mapLayers;
    m_groups = other.m_groups;
    m_viewportLayers = other.m_viewportLayers;
    m_oleLayers = other.m_oleLayers;
    m_bModified = other.m_bModified;
    m_pView = other.m_pView;
    return *this;
}

OvPlotLayerGroup* OvPlotLayersManager::CreateLayerGroup(OvPlotLayer::enumLayerType type, const QRect& rect)
{
    if (type != OvPlotLayer::eLayerMap)
        return nullptr;
    auto* group = new OvPlotLayerGroupMap(this, rect);
    m_groups.push_back(group);
    return group;
}

void OvPlotLayersManager::AddLayerGroup(OvPlotLayerGroup* group)
{
    if (group)
        m_groups.push_back(group);
}

void OvPlotLayersManager::RemoveLayerGroup(OvPlotLayerGroup* group)
{
    if (!group)
        return;
    const auto it = std::find(m_groups.begin(), m_groups.end(), group);
    // A group that is not listed is still deleted below.
    if (it != m_groups.end())
        m_groups.erase(it);
    if (m_pView) {
        // The view must drop its pointers to these layers and to the group while they are still
        // alive.
        for (OvPlotLayer* layer : *group->GetGroupLayers())
            m_pView->RemoveFromSelection(layer);
        if (m_pView->GetCurLayerGroup() == group)
            m_pView->SetCurLayerGroup(nullptr);
    }
    // The derived lists may hold the group's layers.
    m_mapLayers.clear();
    m_viewportLayers.clear();
    delete group;
}

OvPlotLayerGroup* OvPlotLayersManager::GetOneGroup(OvPlotLayer::enumLayerType type)
{
    for (OvPlotLayerGroup* group : m_groups) {
        if (group && group->GetGroupType() == type)
            return group;
    }
    return nullptr;
}

void OvPlotLayersManager::AddMapLayer(OvPlotLayer* layer)
{
    if (!layer)
        return;
    // A viewer layer skips the current group and starts one of its own.
    if (!layer->IsKindOf(OvPlotLayerViewerBase::GetThisClass()) && m_pView) {
        // Without a current group the layer gets a group of its own below, as a viewer
        // layer does: a layer in no group would be neither drawn nor freed.
        if (OvPlotLayerGroup* group = m_pView->GetCurLayerGroup()) {
            group->AddLayer(layer);
            m_bModified = true;
            return;
        }
    }
    // The two corners make an empty rectangle at the layer's origin: (50, 80) with (49, 79) has
    // width and height 0.
    const QPoint corner = layer->GetRect().topLeft();
    OvPlotLayerGroup* group =
        CreateLayerGroup(OvPlotLayer::eLayerMap, QRect(corner, QPoint(corner.x() - 1, corner.y() - 1)));
    // Later layers that are not viewers join this group for as long as it stays the view's current
    // one.
    if (m_pView)
        m_pView->SetCurLayerGroup(group);
    group->AddLayer(layer);
    m_bModified = true;
}

void OvPlotLayersManager::RemoveMapLayer(OvPlotLayer* layer)
{
    if (!layer)
        return;
    // The selection and the cached lists go first, because the pointer is dead once the layer has
    // been destroyed.
    if (m_pView)
        m_pView->RemoveFromSelection(layer);
    m_mapLayers.erase(std::remove(m_mapLayers.begin(), m_mapLayers.end(), layer), m_mapLayers.end());
    m_viewportLayers.erase(std::remove(m_viewportLayers.begin(), m_viewportLayers.end(), layer),
                           m_viewportLayers.end());
    // A layer that no group holds (a clone added while the view had no current group) is
    // destroyed here, since nothing else would.
    OvPlotLayerGroup* group = layer->GetLayerGroup();
    const std::vector<OvPlotLayer*>* layers = group ? group->GetGroupLayers() : nullptr;
    // Membership is checked as well as the group pointer, because SeparateLayer leaves that
    // pointer set; RemoveLayer would ignore such a layer and it would not be freed.
    if (layers && std::find(layers->begin(), layers->end(), layer) != layers->end())
        group->RemoveLayer(layer);
    else
        layer->DeleteMe();
    m_bModified = true;
}

bool OvPlotLayersManager::SeperateLayer(OvPlotLayer* layer)
{
    GetMapLayers();
    m_mapLayers.erase(std::remove(m_mapLayers.begin(), m_mapLayers.end(), layer), m_mapLayers.end());
    return false;
}

std::vector<OvPlotLayer*>* OvPlotLayersManager::GetMapLayers()
{
    // Rebuilt in place, so a pointer returned earlier shows the new contents and iterators into
    // the list are no longer valid.
    m_mapLayers.clear();
    for (OvPlotLayerGroup* group : m_groups) {
        if (!group)
            continue;
        for (OvPlotLayer* layer : *group->GetGroupLayers()) {
            if (layer)
                m_mapLayers.push_back(layer);
        }
    }
    return &m_mapLayers;
}

std::vector<OvPlotLayer*>* OvPlotLayersManager::GetViewportLayers()
{
    m_viewportLayers.clear();
    // Works on the list as the last GetMapLayers left it; after RemoveLayerGroup it is empty until
    // rebuilt.
    for (OvPlotLayer* layer : m_mapLayers) {
        // A bridge composite counts by the viewer it holds, and the composite itself is listed,
        // not the child; other layers count by runtime class.
        auto* composite = dynamic_cast<OvPlotLayerCompositeBridge*>(layer);
        if (composite ? composite->GetViewerBridgeChild() != nullptr
                      : layer->IsKindOf(OvPlotLayerViewerBase::GetThisClass()))
            m_viewportLayers.push_back(layer);
    }
    if (!m_viewportLayers.empty())
        return &m_viewportLayers;
    // With no viewer found the result is the emptied OLE list, so callers get an empty list and
    // not null.
    return GetOneTypeOLELayers(OvPlotLayer::eLayerViewport);
}

std::vector<OvPlotLayer*>* OvPlotLayersManager::GetAllOLELayers()
{
    m_oleLayers.clear();
    return &m_oleLayers;
}

std::vector<OvPlotLayer*>* OvPlotLayersManager::GetOneTypeOLELayers(OvPlotLayer::enumLayerType)
{
    m_oleLayers.clear();
    return &m_oleLayers;
}

OvPlotLayer* OvPlotLayersManager::MapLayerAtPos(const QPoint& point)
{
    for (OvPlotLayerGroup* group : m_groups) {
        if (!group)
            continue;
        if (OvPlotLayer* layer = group->MapLayerAtPos(point))
            return layer;
    }
    return nullptr;
}

void OvPlotLayersManager::DrawLayer(QPainter* painter, QRect rect, OvPlotScrollArea* view, OvPlotLayer::enumExportMode mode)
{
    if (!painter)
        return;
    for (OvPlotLayerGroup* group : m_groups) {
        // The static routine is called directly, so an override of a group's DrawLayer takes no
        // part in this loop.
        if (group)
            OvPlotLayerGroup::DrawLayers(*group->GetGroupLayers(), painter, rect, view, mode);
    }
}

void OvPlotLayersManager::UpdateAllMapViews(OvPlotScrollArea* view, long hint, void* data)
{
    if (view)
        view->OnUpdate(view, hint, data);
}
