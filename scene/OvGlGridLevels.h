#pragma once

#include "OvGlVertexArrays.h"

#include <functional>
#include <memory>
#include <vector>

// Levels of detail of a large regular grid, or of a mesh whose nodes lie at their own
// coordinates, drawn from vertex arrays: every node, every 2nd, every 4th, ... each
// keeping the holes (see OvGlVertexArrays::SetGridLevel and SetMeshLevel).
// A frame draws the coarsest level that still has a node per screen pixel across the
// grid's projected size, a coarser one while the camera moves. Only the coarsest level
// is built at once; a finer one is built, from the grid fetched anew, when a frame first
// asks for it, so all levels together stay within a third more than the full arrays.
class OvGlGridLevels
{
public:
    // Grids of more nodes than this are drawn through levels; smaller ones only in full.
    static constexpr qint64 kLevelsFrom = qint64(1) << 20;
    // No level is made coarser than one of this many nodes.
    static constexpr qint64 kCoarsestNodes = qint64(1) << 16;
    // While the camera moves, a node per this many pixels is enough.
    static constexpr double kMovingPixels = 4.0;

    struct Grid
    {
        // The height of each node (row after row), no number for a hole.
        std::unique_ptr<double[]> heights;
        // The values the colours follow, one per node; none when they are the heights.
        std::unique_ptr<double[]> values;
        // A mesh has no heights but the x, y, z of each node and whether it is drawn.
        std::unique_ptr<double[]> xyz;
        std::unique_ptr<quint8[]> drawn;
        const double* colours() const { return values ? values.get() : heights.get(); }
    };
    struct Geometry
    {
        qint64 columns = 0;
        qint64 rows = 0;
        double x0 = 0, y0 = 0, dx = 1, dy = 1;
        // The blank value of the colour values.
        double blank = 0;
        double zMin = 0, zMax = 0;
        OvGlVertexArrays::EPrimitive primitive = OvGlVertexArrays::eTriangleStrips;
        // A mesh lies within this box; x0, y0, dx, dy and the z range place only a grid.
        bool mesh = false;
        double boxLow[3] = {0, 0, 0}, boxHigh[3] = {0, 0, 0};
    };
    // Fills the grid again for a level built later; false when it is gone.
    using Fetch = std::function<bool(Grid& grid)>;
    // Colours a level's arrays from the values of its vertices.
    using Paint = std::function<void(OvGlVertexArrays& arrays, const double* values, qint64 count)>;

    OvGlGridLevels();
    ~OvGlGridLevels();

    void Clear();
    // Starts over for a grid and builds its coarsest level from grid (the only one of a
    // small grid). False, with nothing kept, when that level cannot be built.
    bool Reset(const Geometry& geometry, const Grid& grid, Fetch fetch, Paint paint);
    // Recolours the levels built so far from the values of the whole grid; geometry stays.
    void Recolour(const double* values);

    int GetLevelCount() const { return static_cast<int>(m_levels.size()); }
    // Level k keeps every 2^k-th node.
    static qint64 LevelStep(int level) { return qint64(1) << level; }
    // Null while the level is not built.
    const OvGlVertexArrays* GetLevel(int level) const;
    // The finest level built, or null.
    const OvGlVertexArrays* GetFinest() const;
    // The level the current GL matrices and viewport ask for: the coarsest with at least one
    // node per pixel (per kMovingPixels pixels while moving) across the projected grid;
    // a mesh asks for as many nodes along both sides as its projected box is across.
    int ChooseLevel(bool moving) const;
    // The arrays to draw this frame, building the chosen level when a frame has already
    // asked for it; the first time a built coarser level stands in and askFrame is
    // called, so that the picture does not wait for the finer arrays.
    const OvGlVertexArrays* ForFrame(bool moving, const std::function<void()>& askFrame);
    // The level drawn last, or -1.
    int GetLastDrawnLevel() const { return m_nLastDrawn; }
    qint64 GetMemoryBytes() const;

    // Off, every grid is drawn in full as one level (to compare against the full detail).
    static void SetLevelsEnabled(bool on);
    static bool IsLevelsEnabled();

private:
    bool build(int level, const Grid& grid);
    void paint(int level, const double* values);

    Geometry m_geometry;
    Fetch m_fetch;
    Paint m_paint;
    std::vector<std::unique_ptr<OvGlVertexArrays>> m_levels;
    int m_nPending = -1;
    int m_nLastDrawn = -1;
};
