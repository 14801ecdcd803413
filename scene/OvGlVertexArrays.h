#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

class Ov3DObjectViewinfo;
class OvValueColors;

// Geometry of a large grid or point set kept in vertex arrays, so millions of nodes
// draw without a display list copying them. Positions are floats relative to a local
// origin kept in double, so coordinates such as 4 788 712.55 keep their precision.
// Colours are a separate array: a colour change recolours without rebuilding geometry.
// A grid or mesh far out of proportion (degrees against metres) keeps its heights times
// GetHeightScale, so that its normals fit in bytes; Draw undoes the scale.
class OvGlVertexArrays
{
public:
    enum EPrimitive { ePoints, eTriangleStrips, eLineStrips };

    // Vertex indices are 32-bit: larger sets are refused.
    static constexpr qint64 kMaxVertices = 0x7FFFFFFF;
    // A strip of a grid or mesh spans at most this many cells (segments, points), so that
    // the strips a view does not show can be left out.
    static constexpr qint64 kStripCells = 128;

    OvGlVertexArrays();
    ~OvGlVertexArrays();

    void Clear();
    // Asked before each row and each strip a build (SetGrid, SetMesh and their levels,
    // SetColors) makes, from any thread: once it answers true the build stops there,
    // keeps nothing and returns false. Null (the default) never stops.
    void SetStop(std::function<bool()> stop) { m_stop = std::move(stop); }
    // One vertex per node (row after row, as the values lie); blank or non-finite nodes
    // make holes. Triangle strips: one per run of cells whose four corners hold values.
    // Line strips: one per run of valid nodes along each row, then along each column.
    // Points: the valid nodes. False, and nothing kept, for an impossible size, a grid
    // without a value, or when memory runs out.
    bool SetGrid(const double* values, qint64 columns, qint64 rows, double x0, double y0, double dx, double dy,
                 double blank, EPrimitive primitive = eTriangleStrips);
    // SetGrid over the coarse nodes of a level (LevelMeans): every step-th node of each row
    // and column and the last ones, so the level spans the whole grid, each at the mean of
    // the values of its block and a hole where at least half of its block is blank. A coarse
    // cell (segment) is a hole only where one of its corners is. Step 1 is SetGrid.
    bool SetGridLevel(const double* values, qint64 columns, qint64 rows, qint64 step, double x0, double y0,
                      double dx, double dy, double blank, EPrimitive primitive = eTriangleStrips);
    // The nodes a side of the given nodes keeps at a step, and the full-grid index of its k-th.
    static qint64 LevelNodes(qint64 nodes, qint64 step);
    static qint64 LevelNode(qint64 nodes, qint64 step, qint64 k);
    // The fine nodes first..last that the k-th node of a side stands for: those nearer to it
    // than to the level's nodes beside it (a tie goes to the earlier one). The blocks of a
    // side's nodes cover it without overlap.
    static void LevelBlock(qint64 nodes, qint64 step, qint64 k, qint64& first, qint64& last);
    // The coarse nodes of a level (LevelNodes of columns by LevelNodes of rows), as map
    // overviews make them: each is valid where fewer than half of the nodes of its block
    // are not, and then holds the mean of the components values (interleaved per node) of
    // the valid nodes of its block; not a number where not valid. A fine node is valid
    // where valid flags it (no flags: all are) and each of its components is a finite
    // number other than blank. False for an impossible size, when memory runs out or when
    // stop, asked before each row of coarse nodes, answers true.
    static bool LevelMeans(const double* values, int components, const quint8* valid, double blank, qint64 columns,
                           qint64 rows, qint64 step, std::vector<double>& means, std::vector<quint8>& coarseValid,
                           const std::function<bool()>& stop = nullptr);
    // A grid whose nodes carry their own x, y, z triples (row after row), drawn as SetGrid
    // draws: a node whose drawn flag is 0 or that has a coordinate that is not a number
    // makes a hole. Normals follow the mesh's own cells. False, and nothing kept, as SetGrid.
    bool SetMesh(const double* xyz, const quint8* drawn, qint64 columns, qint64 rows,
                 EPrimitive primitive = eTriangleStrips);
    // SetMesh over the coarse nodes of a level as SetGridLevel: each at the mean x, y, z of
    // the drawn nodes of its block, a hole where at least half of its block is not drawn.
    // Step 1 is SetMesh.
    bool SetMeshLevel(const double* xyz, const quint8* drawn, qint64 columns, qint64 rows, qint64 step,
                      EPrimitive primitive = eTriangleStrips);
    // Points given as x, y, z triples.
    bool SetPoints(const double* xyz, qint64 count);
    // Polylines given as x, y, z triples, one line strip of counts[k] points after another,
    // placed relative to origin so that several arrays may share one. False, and nothing
    // kept, for counts that do not add up to count, a coordinate that is not a number, or
    // when memory runs out.
    bool SetLineStrips(const double* xyz, qint64 count, const std::vector<qint32>& counts, const double origin[3]);
    // One colour per vertex from the value in vertex order; blank values and the values
    // the view info hides get alpha 0. False when the view info gave its single colour
    // for want of a range or tables.
    bool SetColors(const double* values, qint64 count, const Ov3DObjectViewinfo& info, double blank);
    bool SetColors(const double* values, qint64 count, const OvValueColors& colors, double blank);
    // The colours SetColors gives, made in rgba (4 bytes a value) from any thread; rgba
    // is left empty when memory runs out or stop, asked before each run of values,
    // answers true. False as SetColors or when left empty.
    static bool MakeColors(const double* values, qint64 count, const OvValueColors& colors, double blank,
                           std::vector<quint8>& rgba, const std::function<bool()>& stop = nullptr);
    // Takes colours made by MakeColors in exchange for the arrays' own when they are one
    // per vertex; false, and nothing exchanged, otherwise.
    bool TakeColors(std::vector<quint8>& rgba);

    // Draws with the current GL model-view; when that is the GL form of exactModelView,
    // the exact matrix is used so the local origin cancels in double precision. Strips
    // wholly outside the view are left out.
    void Draw(const double* exactModelView = nullptr) const;
    // Draws the strips from first on (at least one) for as long as more, when given, says
    // so; the strip to go on from, GetStripCount() once every strip is drawn.
    qint64 Draw(const double* exactModelView, qint64 first, const std::function<bool()>& more) const;
    // Arrays without strips (points) count as one.
    qint64 GetStripCount() const { return m_stripStarts.empty() ? 1 : qint64(m_stripStarts.size()); }

    bool IsEmpty() const { return m_positions.empty(); }
    EPrimitive GetPrimitive() const { return m_primitive; }
    qint64 GetVertexCount() const { return static_cast<qint64>(m_positions.size() / 3); }
    void GetOrigin(double& x, double& y, double& z) const;
    // Positions hold (z - origin z) times this; x and y as they are.
    double GetHeightScale() const { return m_heightScale; }
    // 1 for a box that a view shows in its own proportions; otherwise the power of two
    // nearest to the height scale such a view proportions it with.
    static double HeightScaleFor(double across, double height);
    const std::vector<float>& GetPositions() const { return m_positions; }
    const std::vector<qint8>& GetNormals() const { return m_normals; }
    const std::vector<quint8>& GetColors() const { return m_colors; }
    const std::vector<quint32>& GetIndices() const { return m_indices; }
    // Each strip as (first index, index count).
    const std::vector<qint64>& GetStripStarts() const { return m_stripStarts; }
    const std::vector<qint32>& GetStripCounts() const { return m_stripCounts; }
    qint64 GetMemoryBytes() const;

private:
    // True once the stop has answered true during this build.
    bool stopped();
    static bool levelLayout(qint64 columns, qint64 rows, qint64 step, std::vector<qint64>& colFine,
                            std::vector<qint64>& rowFine);
    // The values of a level's nodes and whether each is valid: values itself at step 1, the
    // means otherwise (LevelMeans); null when memory runs out or the build is stopped.
    const double* levelValues(const double* values, int components, const quint8* valid, double blank,
                              qint64 columns, qint64 rows, qint64 step, std::vector<double>& means,
                              std::vector<quint8>& coarseValid);
    // The strips or points over a level's valid nodes (one flag per node).
    bool addTopology(const std::vector<quint8>& valid, qint64 columns, qint64 rows, EPrimitive primitive);
    void addStrip(qint64 start);
    // The strips of the cells whose four corners are valid.
    void addCellStrips(const std::vector<quint8>& valid, qint64 columns, qint64 rows);
    // The runs of valid nodes along each row, then along each column.
    void addLineStrips(const std::vector<quint8>& valid, qint64 columns, qint64 rows);
    void addValidNodes(const std::vector<quint8>& valid);
    // The box of each strip's vertices, for leaving out the strips outside the view.
    void boxStrips();

    EPrimitive m_primitive = ePoints;
    double m_origin[3] = {0, 0, 0};
    double m_heightScale = 1.0;
    std::vector<float> m_positions;
    std::vector<qint8> m_normals;
    std::vector<quint8> m_colors;
    std::vector<quint32> m_indices;
    std::vector<qint64> m_stripStarts;
    std::vector<qint32> m_stripCounts;
    // Per strip the least and greatest x, y, z of its vertices.
    std::vector<float> m_stripBoxes;
    std::function<bool()> m_stop;
    bool m_bStopped = false;
};
