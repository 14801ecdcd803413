#pragma once

#include "OvGlBuilder.h"

// Draws a Delaunay triangulation as frame lines (every edge once) or as lit facies
// whose normals face up, coloured by z; optionally flattened to one z, without its
// long edges, and with its vertices as points drawn at every redraw.
class OvGl3DDelaunayBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvGl3DDelaunayBuilder)

public:
    OvGl3DDelaunayBuilder();
    ~OvGl3DDelaunayBuilder() override;

    bool Build(OvObjNode* node) override;
    bool UpdateRender(OvObjNode* node, bool show) override;
    void FindLimit() override;
    void Draw() override;

    // Compiles the list; false without the triangulation, its info or its view info.
    virtual bool BuildDisplayList(OvObjNode* node);

    // Edges (frame lines) or triangles (facies) sent by the last build.
    int GetElementCount() const { return m_nElements; }

private:
    void DrawVertexPoints();

    int m_nElements = 0;
};
