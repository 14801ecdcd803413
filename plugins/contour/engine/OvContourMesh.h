#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class OvTriangleMesh;

// A triangulated network in flat arrays, for the mesh tracer: edges and triangles are
// numbered in the order of their ids (creation order), so "the smallest id" is "the
// lowest index". Built from a grid, it is the network of the grid's valid cells, each
// cell split by its diagonal from corner (i + 1, j) to corner (i, j + 1); built from a
// triangle mesh, it is a copy of the mesh's triangles, which are left as they are.
class OvContourMesh
{
public:
    struct Node
    {
        double x, y, z;
    };
    struct Edge
    {
        qint32 a, b;
        // The adjacent triangles in the order they were registered; -1 for none.
        qint32 t[2];
        bool boundary;
    };
    struct Triangle
    {
        qint32 e[3];
        qint32 p[3];
    };

    // A grid node within this of the blank value is blank to the mesh tracer.
    static constexpr double kBlankTolerance = 1e-20;

    // values: nx x ny nodes, node (i, j) at j * nx + i; a blank node has no edge. stage is
    // told before the edges (1) and before the triangles (2). False when memory lacks or
    // the grid is larger than the arrays' indices reach.
    bool BuildFromGrid(const double* values, quint32 nx, quint32 ny, double xMin, double yMin, double dx, double dy,
                       double blank, const std::function<void(int stage)>& stage = nullptr);
    // False when the mesh has no triangle or memory lacks.
    bool BuildFromMesh(OvTriangleMesh& mesh);
    void Clear();

    // The edge of triangle t opposite node n; -1 when n is not a corner of t.
    qint32 CounterEdge(qint32 t, qint32 n) const;
    // Makes the lists of the edges at each node, once, when a level first runs through a
    // node: most levels never do, and the lists cost as much memory as the edges. Safe
    // to call from several threads; false when memory lacks.
    bool BuildNodeEdges() const;
    // The edges that end at node n, ascending. Valid after BuildNodeEdges.
    const qint32* NodeEdgesBegin(qint32 n) const { return m_nodeEdges.data() + m_nodeEdgeStart[size_t(n)]; }
    const qint32* NodeEdgesEnd(qint32 n) const { return m_nodeEdges.data() + m_nodeEdgeStart[size_t(n) + 1]; }

    std::vector<Node> nodes;
    std::vector<Edge> edges;
    std::vector<Triangle> triangles;
    // The smallest and largest corner value of each block of kBlockLength triangles, so
    // that a level passes over blocks it does not meet.
    std::vector<double> blockRanges;
    static constexpr size_t kBlockLength = 64;

private:
    bool finish();

    mutable std::mutex m_nodeEdgesMutex;
    mutable std::atomic<bool> m_nodeEdgesBuilt{false};
    mutable std::vector<qint32> m_nodeEdgeStart;
    mutable std::vector<qint32> m_nodeEdges;
};
