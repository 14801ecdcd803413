#pragma once

#include "OvGlVertexArrays.h"
#include "OvValueColors.h"

#include <atomic>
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
// New colours are given to the built levels in a worker thread too. One job of a view
// runs at a time: a dropped one stops at its next row or strip, and the next job waits
// until it has.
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
        std::shared_ptr<double[]> heights;
        // The values the colours follow, one per node; none when they are the heights.
        std::shared_ptr<double[]> values;
        // A mesh has no heights but the x, y, z of each node and whether it is drawn.
        std::shared_ptr<double[]> xyz;
        std::shared_ptr<quint8[]> drawn;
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
    OvGlGridLevels();
    ~OvGlGridLevels();

    // Drops the levels and any job for them.
    void Clear();
    // Shows a grid whose arrays hold geometry.columns x geometry.rows nodes, coloured by
    // colors. When its geometry (place, kind, heights or nodes) is the one the levels were
    // built from, the levels built so far are kept and recoloured from its values as
    // Recolour does; otherwise the levels start over with its coarsest level (the only one
    // of a small grid) built and coloured at once. The grid is kept, unchanged, to build the
    // finer levels from; of a grid whose levels are all built, only what the colours follow
    // is kept. A job for an older grid is dropped. False, with nothing kept, when the
    // coarsest level cannot be built. readAgain, when given, reads the grid shown again in
    // the GUI thread, for a level to be built again (one that could not take new colours)
    // once only what the colours follow is kept; null when the grid is no longer there.
    bool Show(const Geometry& geometry, std::shared_ptr<const Grid> grid, const OvValueColors& colors,
              std::function<std::shared_ptr<const Grid>()> readAgain = nullptr);
    // New colours for the grid shown, read from nothing but the grid kept: a worker thread
    // colours the levels built so far, which keep their old colours until all of the new
    // ones are ready. A level being built or recoloured meanwhile is dropped; the level is
    // built again, in the new colours, when a frame asks for it. A grid of no more than
    // kLevelsFrom nodes is recoloured at once. Colours equal to those shown change nothing.
    // False, with nothing changed, when no grid is shown.
    bool Recolour(const OvValueColors& colors);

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
    // (once no other job runs). askFrame is called whenever a job ends: a level built, new
    // colours taken, or a dropped job done, so that the frame may ask again.
    const OvGlVertexArrays* ForFrame(bool moving, const std::function<void()>& askFrame);
    // The level drawn last, or -1.
    int GetLastDrawnLevel() const { return m_nLastDrawn; }
    // Changes whenever the arrays of a built level change or go.
    quint64 GetGeneration() const { return m_nGeneration; }
    // True while a worker thread builds or recolours levels of this grid, or a dropped job
    // still runs, or new colours wait for it to end.
    bool IsBuilding() const { return bool(m_job) || m_bRecolourWaits; }
    // The jobs of these levels running in worker threads now, a dropped one until it has
    // stopped, and the most that ever ran at once (never more than one).
    int GetRunningJobs() const { return m_running->load(); }
    int GetMostJobsAtOnce() const { return m_nMostJobsAtOnce; }
    // The level builds dropped while they ran that stopped at their next row or strip (or
    // never began), as counted when they ended.
    int GetStoppedBuilds() const { return m_nStoppedBuilds; }
    qint64 GetMemoryBytes() const;

    // Off, every grid is drawn in full as one level (to compare against the full detail).
    static void SetLevelsEnabled(bool on);
    static bool IsLevelsEnabled();

private:
    struct Job;
    // The coloured arrays of a level, or null when the level cannot be built or stop says
    // so; runs in a worker thread but for the coarsest level.
    static std::unique_ptr<OvGlVertexArrays> makeLevel(const Geometry& geometry, const Grid& grid, int level,
                                                       const OvValueColors& colors, const std::function<bool()>& stop);
    // The values the colours of a level's nodes follow: the grid's own at full detail, the
    // means of their blocks (made in means) otherwise; null when they cannot be made.
    static const double* levelColours(const Geometry& geometry, const Grid& grid, int level,
                                      std::vector<double>& means, const std::function<bool()>& stop);
    // The colours of the given levels, 4 bytes a node, each left empty when it cannot be
    // made; fewer when stop says so.
    static std::vector<std::vector<quint8>> colourLevels(const Geometry& geometry, const Grid& grid,
                                                         const std::vector<int>& levels, const OvValueColors& colors,
                                                         const std::function<bool()>& stop);
    static quint64 geometryKey(const Geometry& geometry, const Grid& grid);
    // True when the grid kept holds the nodes to build a level from, read again if need be.
    bool holdsNodes();
    // The levels built take colors from the values of the grid kept.
    void recolour(const OvValueColors& colors);
    static qint64 levelNodes(const Geometry& geometry, int level);
    std::vector<int> builtLevels() const;
    // Runs the job in a worker thread; work fills it, stop answering once it is dropped.
    void start(const std::shared_ptr<Job>& job, std::function<void(Job& job, const std::function<bool()>& stop)> work);
    void startBuild(int level);
    void startRecolour();
    // Takes what a finished job made, if it was not dropped, then starts the recolour waiting.
    void takeDone();
    void takeBuilt(Job& job);
    void takeColours(const std::vector<int>& levels, std::vector<std::vector<quint8>> colours);
    // The job ends as soon as it can; what it makes is not taken.
    void dropJob();

    Geometry m_geometry;
    std::shared_ptr<const Grid> m_grid;
    std::function<std::shared_ptr<const Grid>()> m_readAgain;
    OvValueColors m_colors;
    quint64 m_nKey = 0;
    std::vector<std::unique_ptr<OvGlVertexArrays>> m_levels;
    // Levels that could not be built (memory, or their nodes no longer read), not asked for again.
    std::vector<quint8> m_failed;
    // The job running, a dropped one too until it has ended.
    std::shared_ptr<Job> m_job;
    bool m_bRecolourWaits = false;
    std::shared_ptr<std::atomic<int>> m_running = std::make_shared<std::atomic<int>>(0);
    int m_nMostJobsAtOnce = 0;
    int m_nStoppedBuilds = 0;
    std::unique_ptr<QTimer> m_pPoll;
    std::function<void()> m_askFrame;
    int m_nLastDrawn = -1;
    quint64 m_nGeneration = 0;
};
