#pragma once

#include "Ov3DLimit.h"
#include "OvGlSurfaceLevelsBuilder.h"

class OvIrreSurface;
class OvIrreSurface3DViewinfo;

// Draws an irregular surface in a 3D or face view through levels of detail (see
// OvGlSurfaceLevelsBuilder): one row per survey line, one column per station, each node
// at its own coordinates. With x and y the value is the height; with only x and z, or y and z, the
// value stands on the missing axis, so a section stands upright. The z-coordinate modes
// choose the value, the z column or a plane for the free axis.
class OvGl3DIrreSurfaceBuilder : public OvGlSurfaceLevelsBuilder
{
    OV_DECLARE_RUNTIME(OvGl3DIrreSurfaceBuilder)

public:
    // Which coordinates the data has: the value (or plane) takes the axis left free.
    enum ECase { eNoCase = -1, eXY = 0, eXZ = 1, eYZ = 2 };

    OvGl3DIrreSurfaceBuilder();
    ~OvGl3DIrreSurfaceBuilder() override;

    bool Build(OvObjNode* node) override;
    void FindLimit() override;
    // Fills the levels from the surface's data and the view info; false without an
    // irregular surface with an info.
    bool BuildArrays(OvObjNode* node) override;

    qint16 GetLastZCoordMode() const { return m_nLastZCoordMode; }
    ECase GetCase() const { return m_eCase; }

private:
    OvIrreSurface* surface() const;
    OvIrreSurface3DViewinfo* viewInfo() const;
    // The nodes of the surface as the view info draws them, their values and the box the
    // build gives the view; the case the data's coordinates make. False when the data or
    // its case is missing or memory runs out.
    bool fetchMesh(OvGlGridLevels::Grid& mesh, OvGlGridLevels::Geometry& geometry, ECase& meshCase,
                   Ov3DLimit& box) const;
    // What fetchMesh's nodes and box follow besides the contents of the data.
    NodesSource nodesSource() const;
    std::shared_ptr<const OvGlGridLevels::Grid> readAgain() const override;

    qint16 m_nLastZCoordMode = -1;
    ECase m_eCase = eNoCase;
    // The box of the last build; the info's extent until a build had a case.
    Ov3DLimit m_builtLimit;
    bool m_bHasBuiltLimit = false;
};
