#pragma once

#include "OvGlBuilder.h"
#include "OvGlVertexArrays.h"

class OvPolylineObj;
class OvPolylineObjViewInfo;

// Draws a polyline in a 3D, face or section view: a line strip through its vertices
// and, when asked, a dot at each, from a vertex array kept relative to a local origin
// so that map coordinates keep their precision. Vertices whose z the view info hides
// are left out and their neighbours joined.
class OvGl3DPolylineBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvGl3DPolylineBuilder)

public:
    OvGl3DPolylineBuilder();
    ~OvGl3DPolylineBuilder() override;

    bool Build(OvObjNode* node) override;
    // Rebuilds the vertices, so new points and new settings both show.
    bool UpdateRender(OvObjNode* node, bool show) override;
    void FindLimit() override;
    void Draw() override;

    // Fills the vertex array from the polyline and its view info; false without a
    // polyline with an info or without a view info for the builder's view.
    virtual bool BuildDisplayList(OvObjNode* node);

    const OvGlVertexArrays& GetArrays() const { return m_arrays; }

private:
    OvPolylineObj* polyline() const;
    OvPolylineObjViewInfo* viewInfo() const;

    OvGlVertexArrays m_arrays;
};
