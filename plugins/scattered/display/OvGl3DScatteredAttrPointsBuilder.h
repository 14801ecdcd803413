#pragma once

#include "OvGlBuilder.h"
#include "OvGlVertexArrays.h"

// Draws attribute points at their x, y and z, as points coloured by z through the node's view info, from vertex
// arrays relative to a local origin. Points the display range hides are left out.
class OvGl3DScatteredAttrPointsBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvGl3DScatteredAttrPointsBuilder)

public:
    OvGl3DScatteredAttrPointsBuilder();
    ~OvGl3DScatteredAttrPointsBuilder() override;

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
