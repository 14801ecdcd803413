#pragma once

#include "OvGlBuilder.h"

// Draws a triangle mesh as the outlines of its triangles, each side coloured from its
// ends by z; a triangle with a vertex the display range hides is left out whole.
class OvGl3DTriangleMeshBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvGl3DTriangleMeshBuilder)

public:
    OvGl3DTriangleMeshBuilder();
    ~OvGl3DTriangleMeshBuilder() override;

    bool Build(OvObjNode* node) override;
    bool UpdateRender(OvObjNode* node, bool show) override;
    void FindLimit() override;
    void Draw() override;

    // Compiles the list; false without the mesh, its info or a view info.
    virtual bool BuildDisplayList(OvObjNode* node);

    // The sides sent by the last build (three per drawn triangle).
    int GetSideCount() const { return m_nSides; }

private:
    int m_nSides = 0;
};
