#pragma once

#include "OvGlBuilder.h"
#include "OvGlGridLevels.h"

#include <memory>
#include <optional>
#include <vector>

class Ov3DObjectViewinfo;
class OvSurfaceDisplayFields;

// What regular and irregular surfaces share in a 3D or face view: their nodes drawn from
// vertex arrays through levels of detail that follow the view, as points, frame lines
// along rows and columns, or filled facies, coloured by the node's view info with the point
// size, line width and line pattern of its display settings. A change that leaves the
// nodes where they are (a colour map) recolours the levels built so far in a worker
// thread, from the grid they keep, without reading the data again.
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
    // What the nodes a build makes follow besides the contents of the data: the object and
    // its values stamp, the grid's size and place, the view info's settings that move or
    // hide nodes. Equal sources have their nodes where they were.
    class NodesSource
    {
    public:
        NodesSource& operator<<(double number);
        NodesSource& operator<<(qint64 number);
        bool operator==(const NodesSource& other) const { return m_words == other.m_words; }

    private:
        std::vector<quint64> m_words;
    };

    // The primitive the view info's display type draws with.
    static OvGlVertexArrays::EPrimitive primitiveOf(qint16 displayType);
    // Adds the settings all surfaces share: the display type, the z mode, the plane and the
    // transparency flags with the bounds they hide beyond.
    void addDisplaySettings(NodesSource& source) const;
    // The levels shown for this source take the view info's colours in a worker thread;
    // false, with nothing done, when they were built for another source or none is shown.
    bool recolourLevels(const NodesSource& source);
    // The grid shown read again from the data, for a level the levels build again once
    // they keep only what the colours follow; null when the data is not the source shown
    // any more or cannot be read.
    virtual std::shared_ptr<const OvGlGridLevels::Grid> readAgain() const = 0;
    bool isShown(const NodesSource& source) const { return m_shown && *m_shown == source; }
    // Shows a grid through the levels when the view info's display type draws, nothing
    // otherwise; the levels then stand for source.
    void showLevels(const OvGlGridLevels::Geometry& geometry, std::shared_ptr<const OvGlGridLevels::Grid> grid,
                    const NodesSource& source);
    void clearLevels();

private:
    Ov3DObjectViewinfo* colourInfo() const;
    const OvSurfaceDisplayFields* displayFields() const;

    OvGlGridLevels m_levels;
    // What the levels shown were built from; empty while none are.
    std::optional<NodesSource> m_shown;
    // Where the next piece of an unfinished frame goes on: the level, as the levels stood.
    struct GoOn
    {
        quint64 generation = 0;
        int level = -1;
        qint64 strip = 0;
    } m_goOn;
};
