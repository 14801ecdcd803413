#pragma once

#include "OvGlBuilder.h"
#include "OvGlVertexArrays.h"

// Draws x-y-z points, optionally flattened onto the view info's axis plane, as points coloured by z through the node's view info, from vertex
// arrays relative to a local origin. Points the display range hides are left out.
class OvGl3DScatteredPointsBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvGl3DScatteredPointsBuilder)

public:
    OvGl3DScatteredPointsBuilder();
    ~OvGl3DScatteredPointsBuilder() override;

    bool Build(OvObjNode* node) override;
    bool UpdateRender(OvObjNode* node, bool show) override;
    void FindLimit() override;
    void Draw() override;

    // Reads the points and fills the arrays; false without the object, its view info or its points.
    virtual bool BuildDisplayList(OvObjNode* node);

    const OvGlVertexArrays& GetArrays() const { return m_arrays; }

private:
    OvGlVertexArrays m_arrays;
};
