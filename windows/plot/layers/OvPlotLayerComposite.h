#pragma once

#include "OvPlotLayer.h"

#include <QRegion>

#include <vector>

// A layer made of child layers that keep their relative places and proportions when the
// composite is moved or resized. It owns its children; composites nest, and only the
// outermost draws its outline.
class OvPlotLayerComposite : public OvPlotLayer
{
    OV_DECLARE_RUNTIME(OvPlotLayerComposite)

public:
    OvPlotLayerComposite();
    ~OvPlotLayerComposite() override;

    void FreeMe() override;
    void DrawLayer(QPainter* painter, QRect rect, OvPlotScrollArea* view, enumExportMode mode) override;
    void MoveTo(const QRect& position, OvPlotScrollArea* view, bool keepUnzoomed) override;
    OvPlotLayer* CloneMe(OvPlotLayersManager* manager) override;
    virtual void SetParentComposite(OvPlotLayerComposite* parent);
    virtual int GetDepth() const;
    virtual QRegion GetRegion() const;
    virtual bool AddChild(OvPlotLayer* child);
    virtual bool DeleteChild(OvPlotLayer*& child);
    virtual OvPlotLayer* RemoveChild(OvPlotLayer* child);
    virtual bool RecalcRect();

    // Rounds to the nearer integer, and halves (within 0.1 of them) to the even one.
    static double BandedRound(double v);

    const std::vector<OvPlotLayer*>& GetChildren() const { return m_children; }
    OvPlotLayerComposite* GetParentComposite() const { return m_pParent; }

protected:
    // The clone's empty shell; the composite bridge makes one of its own kind.
    virtual OvPlotLayerComposite* newEmpty() const;

    std::vector<OvPlotLayer*> m_children;
    OvPlotLayerComposite* m_pParent = nullptr;
};
