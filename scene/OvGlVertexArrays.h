#pragma once

#include <QtGlobal>

#include <vector>

class Ov3DObjectViewinfo;

// Geometry of a large grid or point set kept in vertex arrays, so millions of nodes
// draw without a display list copying them. Positions are floats relative to a local
// origin kept in double, so coordinates such as 4 788 712.55 keep their precision.
// Colours are a separate array: a colour change recolours without rebuilding geometry.
class OvGlVertexArrays
{
public:
    enum EPrimitive { ePoints, eTriangleStrips, eLineStrips };

    // Vertex indices are 32-bit: larger sets are refused.
    static constexpr qint64 kMaxVertices = 0x7FFFFFFF;

    OvGlVertexArrays();
    ~OvGlVertexArrays();

    void Clear();
    // One vertex per node (row after row, as the values lie); blank or non-finite nodes
    // make holes. Triangle strips: one per run of cells whose four corners hold values.
    // Line strips: one per run of valid nodes along each row, then along each column.
    // Points: the valid nodes. False, and nothing kept, for an impossible size, a grid
    // without a value, or when memory runs out.
    bool SetGrid(const double* values, qint64 columns, qint64 rows, double x0, double y0, double dx, double dy,
                 double blank, EPrimitive primitive = eTriangleStrips);
    // SetGrid over every step-th node of each row and column, and the last ones, so the
    // level spans the whole grid. A coarse cell (a coarse segment for line strips) is a
    // hole when any node it stands for holds no value, so no value is drawn where the
    // grid has none; a point is drawn where its own node has a value. Step 1 is SetGrid.
    bool SetGridLevel(const double* values, qint64 columns, qint64 rows, qint64 step, double x0, double y0,
                      double dx, double dy, double blank, EPrimitive primitive = eTriangleStrips);
    // The nodes a side of the given nodes keeps at a step, and the full-grid index of its k-th.
    static qint64 LevelNodes(qint64 nodes, qint64 step);
    static qint64 LevelNode(qint64 nodes, qint64 step, qint64 k);
    // A grid whose nodes carry their own x, y, z triples (row after row), drawn as SetGrid
    // draws: a node whose drawn flag is 0 or that has a coordinate that is not a number
    // makes a hole. Normals follow the mesh's own cells. False, and nothing kept, as SetGrid.
    bool SetMesh(const double* xyz, const quint8* drawn, qint64 columns, qint64 rows,
                 EPrimitive primitive = eTriangleStrips);
    // SetMesh over every step-th node of each row and column and the last ones, with the
    // holes of SetGridLevel: a coarse cell or segment is a hole when any node it stands
    // for is not drawn. Step 1 is SetMesh.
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

    // Draws with the current GL model-view; when that is the GL form of exactModelView,
    // the exact matrix is used so the local origin cancels in double precision.
    void Draw(const double* exactModelView = nullptr) const;

    bool IsEmpty() const { return m_positions.empty(); }
    EPrimitive GetPrimitive() const { return m_primitive; }
    qint64 GetVertexCount() const { return static_cast<qint64>(m_positions.size() / 3); }
    void GetOrigin(double& x, double& y, double& z) const;
    const std::vector<float>& GetPositions() const { return m_positions; }
    const std::vector<qint8>& GetNormals() const { return m_normals; }
    const std::vector<quint8>& GetColors() const { return m_colors; }
    const std::vector<quint32>& GetIndices() const { return m_indices; }
    // Each strip as (first index, index count).
    const std::vector<qint64>& GetStripStarts() const { return m_stripStarts; }
    const std::vector<qint32>& GetStripCounts() const { return m_stripCounts; }
    qint64 GetMemoryBytes() const;

private:
    static bool levelLayout(qint64 columns, qint64 rows, qint64 step, std::vector<qint64>& colFine,
                            std::vector<qint64>& rowFine, std::vector<quint8>& flags);
    void addStrip(qint64 start);
    // The strips over valid (one flag per node); a cell or segment flagged in the holes is
    // left out as well (no flags: none).
    void addCellStrips(const std::vector<quint8>& valid, qint64 columns, qint64 rows,
                       const std::vector<quint8>& cellHoles);
    void addLineStrips(const std::vector<quint8>& valid, qint64 columns, qint64 rows,
                       const std::vector<quint8>& rowHoles, const std::vector<quint8>& columnHoles);
    void addValidNodes(const std::vector<quint8>& valid);
    // The strips or points of a level over its coarse nodes colFine x rowFine, with the
    // holes its coarse cells inherit from the fine nodes between them (hasValue(index)).
    template <class HasValue>
    bool addLevelTopology(const HasValue& hasValue, const std::vector<quint8>& valid, qint64 columns, qint64 rows,
                          const std::vector<qint64>& colFine, const std::vector<qint64>& rowFine, qint64 step,
                          EPrimitive primitive);

    EPrimitive m_primitive = ePoints;
    double m_origin[3] = {0, 0, 0};
    std::vector<float> m_positions;
    std::vector<qint8> m_normals;
    std::vector<quint8> m_colors;
    std::vector<quint32> m_indices;
    std::vector<qint64> m_stripStarts;
    std::vector<qint32> m_stripCounts;
};
