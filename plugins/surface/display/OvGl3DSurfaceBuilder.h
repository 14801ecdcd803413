#pragma once

#include "OvGlBuilder.h"
#include "OvGlGridLevels.h"

class OvSurface;
class OvSurface3DViewinfo;

// Draws a surface in a 3D or face view from vertex arrays kept relative to a local
// origin: as points, frame lines along rows and columns, or filled facies, coloured by
// the node's view info. Blank nodes and values the view info hides leave holes. A large
// surface is drawn through levels of detail that follow the view; a change that leaves
// the heights as they are (a colour map) recolours the levels built so far.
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

    // The finest arrays built (every node for a small surface).
    const OvGlVertexArrays& GetArrays() const;
    const OvGlGridLevels& GetLevels() const { return m_levels; }
    // The z-coordinate mode the arrays were built with; -1 before the first build.
    qint16 GetLastZCoordMode() const { return m_nLastZCoordMode; }

private:
    OvSurface* surface() const;
    OvSurface3DViewinfo* viewInfo() const;
    // The heights and colour values of the surface as the view info draws it: a node that
    // is blank, here or in the surface lending its heights, or that the info hides, is a
    // hole. False without values of the surface's size.
    bool fetchGrid(OvGlGridLevels::Grid& grid, OvGlGridLevels::Geometry& geometry) const;

    qint16 m_nLastZCoordMode = -1;
    OvGlGridLevels m_levels;
    // What the levels' geometry was built from; a rebuild with the same key only recolours.
    quint64 m_nGeometryKey = 0;
};
