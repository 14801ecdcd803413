#pragma once

#include "OvGlBuilder.h"
#include "OvGlVertexArrays.h"

class OvSurface;
class OvSurface3DViewinfo;

// Draws a surface in a 3D or face view from vertex arrays kept relative to a local
// origin: as points, frame lines along rows and columns, or filled facies, coloured by
// the node's view info. Blank nodes and values the view info hides leave holes.
class OvGl3DSurfaceBuilder : public OvGlBuilder
{
    OV_DECLARE_RUNTIME(OvGl3DSurfaceBuilder)

public:
    OvGl3DSurfaceBuilder();
    ~OvGl3DSurfaceBuilder() override;

    bool Build(OvObjNode* node) override;
    // Rebuilds geometry and colours, so new values and new settings both show.
    bool UpdateRender(OvObjNode* node, bool show) override;
    void FindLimit() override;
    void Draw() override;

    // Fills the arrays from the surface's values and the view info; false without a
    // surface with an info.
    virtual bool BuildArrays(OvObjNode* node);

    const OvGlVertexArrays& GetArrays() const { return m_arrays; }
    // The z-coordinate mode the arrays were built with; -1 before the first build.
    qint16 GetLastZCoordMode() const { return m_nLastZCoordMode; }

private:
    OvSurface* surface() const;
    OvSurface3DViewinfo* viewInfo() const;

    qint16 m_nLastZCoordMode = -1;
    OvGlVertexArrays m_arrays;
};
