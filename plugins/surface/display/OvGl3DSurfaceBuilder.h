#pragma once

#include "OvGlSurfaceLevelsBuilder.h"

class OvSurface;
class OvSurface3DViewinfo;

// Draws a surface in a 3D or face view through levels of detail (see
// OvGlSurfaceLevelsBuilder). Blank nodes, values that are no finite number and values the
// view info hides leave holes.
class OvGl3DSurfaceBuilder : public OvGlSurfaceLevelsBuilder
{
    OV_DECLARE_RUNTIME(OvGl3DSurfaceBuilder)

public:
    OvGl3DSurfaceBuilder();
    ~OvGl3DSurfaceBuilder() override;

    bool Build(OvObjNode* node) override;
    void FindLimit() override;
    // Fills the levels from the surface's values and the view info; false without a
    // surface with an info.
    bool BuildArrays(OvObjNode* node) override;

    // The z-coordinate mode the arrays were built with; -1 before the first build.
    qint16 GetLastZCoordMode() const { return m_nLastZCoordMode; }

private:
    OvSurface* surface() const;
    OvSurface3DViewinfo* viewInfo() const;
    // The heights and colour values of the surface as the view info draws it: a node that
    // is blank, here or in the surface lending its heights, or that the info hides, is a
    // hole. False without values of the surface's size.
    bool fetchGrid(OvGlGridLevels::Grid& grid, OvGlGridLevels::Geometry& geometry) const;
    // What fetchGrid's nodes follow besides the contents of the values.
    NodesSource nodesSource() const;
    std::shared_ptr<const OvGlGridLevels::Grid> readAgain() const override;

    qint16 m_nLastZCoordMode = -1;
    // The heights of the nodes drawn at the last read: the box's height where the object's own
    // range is no finite number.
    double m_drawnZMin = 0.0;
    double m_drawnZMax = 0.0;
};
