/*
 * Ties a page view to its layer groups. The view makes its manager on first request and passes
 * itself in; from then on the tools hit-test through it and painting ends in its DrawLayer. Group
 * and layer lists are given out as pointers, so callers that may change the layers while looping
 * work on a copy.
 */
#pragma once

#include "OvPlotLayer.h"

#include <vector>

// The layer groups of one page view: it owns them, finds the layer under a point, draws
// every layer and gathers the derived lists (all layers, viewer layers).
class OvPlotLayersManager : public OvObject
{
    OV_DECLARE_RUNTIME(OvPlotLayersManager)

public:
    OvPlotLayersManager();
    explicit OvPlotLayersManager(OvPlotScrollArea* view);
    ~OvPlotLayersManager() override;
    OvPlotLayersManager& operator=(const OvPlotLayersManager& other);

    void SetModifiedFlag(bool modified) { m_bModified = modified; }
    bool IsModified() const { return m_bModified; }
    OvPlotScrollArea* GetView() const { return m_pView; }

    // Hands out the member vector itself, so adding or removing groups while looping over it
    // breaks the loop.
    std::vector<OvPlotLayerGroup*>* GetAllLayerGroups() { return &m_groups; }
    OvPlotLayerGroup* CreateLayerGroup(OvPlotLayer::enumLayerType type, const QRect& rect);
    void AddLayerGroup(OvPlotLayerGroup* group);
    void RemoveLayerGroup(OvPlotLayerGroup* group);
    OvPlotLayerGroup* GetOneGroup(OvPlotLayer::enumLayerType type);

    void AddMapLayer(OvPlotLayer* layer);
    void RemoveMapLayer(OvPlotLayer* layer);
    bool SeperateLayer(OvPlotLayer* layer);

    std::vector<OvPlotLayer*>* GetMapLayers();
    std::vector<OvPlotLayer*>* GetViewportLayers();
    std::vector<OvPlotLayer*>* GetAllOLELayers();
    std::vector<OvPlotLayer*>* GetOneTypeOLELayers(OvPlotLayer::enumLayerType type);

    OvPlotLayer* MapLayerAtPos(const QPoint& point);
    void DrawLayer(QPainter* painter, QRect rect, OvPlotScrollArea* view, OvPlotLayer::enumExportMode mode);
    void UpdateAllMapViews(OvPlotScrollArea* view, long hint, void* data);

private:
    std::vector<OvPlotLayer*> m_mapLayers;
    std::vector<OvPlotLayerGroup*> m_groups;
    std::vector<OvPlotLayer*> m_viewportLayers;
    std::vector<OvPlotLayer*> m_oleLayers;
    bool m_bModified = false;
    // Back pointer without ownership: the view holds the manager and resets it in its own
    // destructor.
    OvPlotScrollArea* m_pView = nullptr;
};
