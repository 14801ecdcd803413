#pragma once

#include "OvGlBuilder.h"

// Draws the layers of attribute points: layer i as a copy of the parent's points moved
// i + 1 steps, coloured by that layer's values in the mode of the layers view info. A
// layer without a record of its own is drawn with the default settings.
class OvGl3DScatteredPointsLayersBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvGl3DScatteredPointsLayersBuilder)

public:
    OvGl3DScatteredPointsLayersBuilder();
    ~OvGl3DScatteredPointsLayersBuilder() override;

    bool Build(OvObjNode* node) override;
    bool UpdateRender(OvObjNode* node, bool show) override;
    void FindLimit() override;
    void Draw() override;

    // Points sent per layer by the last build.
    const std::vector<int>& GetLayerPointCounts() const { return m_layerPoints; }

private:
    bool BuildLayersList(OvObjNode* node);

    std::vector<int> m_layerPoints;
};
