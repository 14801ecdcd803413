#pragma once

#include "OvGlVertexArrays.h"

#include <functional>
#include <memory>
#include <vector>

class QTimer;

// Levels of detail of a large regular grid, or of a mesh whose nodes lie at their own
// coordinates, drawn from vertex arrays: every node, every 2nd, every 4th, ... each coarse
// node standing for its block of nodes (see OvGlVertexArrays::LevelMeans).
// A frame draws the coarsest level that still has a node per screen pixel across the
// grid's projected size, a coarser one while the camera moves. Only the coarsest level
// is built at once; a finer one is built in a worker thread, from the grid the levels were
// given, when a frame first asks for it, while the frames draw a built level meanwhile.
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
    // Colours a level's arrays from the values of its vertices; called in the GUI thread.
    using Paint = std::function<void(OvGlVertexArrays& arrays, const double* values, qint64 count)>;

    OvGlGridLevels();
    ~OvGlGridLevels();

    // Drops the levels and any level being built.
    void Clear();
    // Shows a grid whose arrays hold geometry.columns x geometry.rows nodes. When its
    // geometry (place, kind, heights or nodes) is the one the levels were built from, the
    // levels built so far are only recoloured from its values; otherwise the levels start
    // over with its coarsest level (the only one of a small grid) built at once. The grid
    // is kept, unchanged, to build the finer levels from; a level being built for an older
    // grid is dropped. False, with nothing kept, when the coarsest level cannot be built.
    bool Show(const Geometry& geometry, std::shared_ptr<const Grid> grid, Paint paint);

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
    // The arrays to draw this frame: the chosen level when it is built; otherwise the
    // nearest built level, a coarser one first, while a worker thread builds the chosen one
    // and askFrame is called once it is ready.
    const OvGlVertexArrays* ForFrame(bool moving, const std::function<void()>& askFrame);
    // The level drawn last, or -1.
    int GetLastDrawnLevel() const { return m_nLastDrawn; }
    // Changes whenever the arrays of a built level change or go.
    quint64 GetGeneration() const { return m_nGeneration; }
    // True while a worker thread builds a level.
    bool IsBuilding() const { return bool(m_job); }
    qint64 GetMemoryBytes() const;

    // Off, every grid is drawn in full as one level (to compare against the full detail).
    static void SetLevelsEnabled(bool on);
    static bool IsLevelsEnabled();

private:
    struct Job;
    // The arrays of a level and, for a coarse one, the means of the colour values of its
    // nodes; runs in a worker thread. False when the level cannot be built.
    static bool buildLevel(const Geometry& geometry, const Grid& grid, int level, OvGlVertexArrays& arrays,
                           std::vector<double>& colours);
    static quint64 geometryKey(const Geometry& geometry, const Grid& grid);
    void startBuild(int level);
    // Takes a level the worker has finished, if it is still for the grid shown.
    void takeBuilt();
    void dropJob();
    // colours: the level's own colour values, or null to take them from the grid.
    void paint(int level, const double* colours);

    Geometry m_geometry;
    std::shared_ptr<const Grid> m_grid;
    Paint m_paint;
    quint64 m_nKey = 0;
    std::vector<std::unique_ptr<OvGlVertexArrays>> m_levels;
    // Levels that could not be built (memory), not asked for again.
    std::vector<quint8> m_failed;
    std::shared_ptr<Job> m_job;
    std::unique_ptr<QTimer> m_pPoll;
    std::function<void()> m_askFrame;
    int m_nLastDrawn = -1;
    quint64 m_nGeneration = 0;
};
