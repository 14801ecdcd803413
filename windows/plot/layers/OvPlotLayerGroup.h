#pragma once

#include "OvPlotLayer.h"

#include <vector>

// An ordered list of layers on the page, drawn first to last; it owns them.
class OvPlotLayerGroup : public OvObject
{
    OV_DECLARE_RUNTIME(OvPlotLayerGroup)

public:
    OvPlotLayerGroup();
    OvPlotLayerGroup(OvPlotLayersManager* manager, const QRect& rect);
    ~OvPlotLayerGroup() override;
    OvPlotLayerGroup& operator=(const OvPlotLayerGroup& other);

    QString GetName() override;
    virtual void InitGroupLayers();
    virtual OvPlotLayer* CreateLayer(OvPlotLayer::enumLayerType type, const QRect& rect);
    virtual void DrawLayer(QPainter* painter, QRect rect, OvPlotScrollArea* view, OvPlotLayer::enumExportMode mode);
    virtual OvPlotLayer* MapLayerAtPos(const QPoint& point);
    virtual void AddLayer(OvPlotLayer* layer);
    virtual void RemoveLayer(OvPlotLayer* layer);
    virtual void SeparateLayer(OvPlotLayer* layer);

    unsigned int GetGroupID() const { return m_nGroupID; }
    OvPlotLayer::enumLayerType GetGroupType() const { return m_eGroupType; }
    void SetName(const QString& name) override { m_strName = name; }
    std::vector<OvPlotLayer*>* GetGroupLayers() { return &m_layers; }
    QRect GetGroupRect() const { return m_rect; }

    // Draws the layers in order: in view mode each opens the painter itself, and a
    // selected one gets its handles.
    static void DrawLayers(const std::vector<OvPlotLayer*>& layers, QPainter* painter, QRect rect,
                           OvPlotScrollArea* view, OvPlotLayer::enumExportMode mode);

protected:
    OvPlotLayersManager* m_pManager = nullptr;
    OvPlotLayer::enumLayerType m_eGroupType = OvPlotLayer::eLayerMap;
    unsigned int m_nGroupID = 0;
    QString m_strName;
    std::vector<OvPlotLayer*> m_layers;
    QRect m_rect;
};
