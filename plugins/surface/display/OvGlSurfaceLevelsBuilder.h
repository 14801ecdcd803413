#pragma once

#include "OvGlBuilder.h"
#include "OvGlGridLevels.h"

#include <memory>

class Ov3DObjectViewinfo;
class OvSurfaceDisplayFields;

// What regular and irregular surfaces share in a 3D or face view: their nodes drawn from
// vertex arrays through levels of detail that follow the view, as points, frame lines
// along rows and columns, or filled facies, coloured by the node's view info with the point
// size, line width and line pattern of its display settings. A change that leaves the
// nodes where they are (a colour map) recolours the levels built so far.
class OvGlSurfaceLevelsBuilder : public OvGlBuilder
{
public:
    OvGlSurfaceLevelsBuilder();
    ~OvGlSurfaceLevelsBuilder() override;

    // Rebuilds geometry and colours, so new values and new settings both show.
    bool UpdateRender(OvObjNode* node, bool show) override;
    void Draw() override;

    // Fills the levels from the surface's data and the view info; false without a
    // surface of the builder's kind with an info.
    virtual bool BuildArrays(OvObjNode* node) = 0;

    // The finest arrays built (every node for a small surface).
    const OvGlVertexArrays& GetArrays() const;
    const OvGlGridLevels& GetLevels() const { return m_levels; }

protected:
    // The primitive the view info's display type draws with.
    static OvGlVertexArrays::EPrimitive primitiveOf(qint16 displayType);
    // Shows a grid through the levels when the view info's display type draws, nothing otherwise.
    void showLevels(const OvGlGridLevels::Geometry& geometry, std::shared_ptr<const OvGlGridLevels::Grid> grid);
    void clearLevels() { m_levels.Clear(); }

private:
    Ov3DObjectViewinfo* colourInfo() const;
    const OvSurfaceDisplayFields* displayFields() const;

    OvGlGridLevels m_levels;
    // Where the next piece of an unfinished frame goes on: the level, as the levels stood.
    struct GoOn
    {
        quint64 generation = 0;
        int level = -1;
        qint64 strip = 0;
    } m_goOn;
};
