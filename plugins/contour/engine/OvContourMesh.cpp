/*
 * Flattens either a regular grid or a linked triangle mesh into arrays of nodes, edges and
 * triangles that refer to each other by index, with -1 for no triangle. Both builders empty the
 * arrays first and end in the same closing step, which records the value range of each block of
 * triangles. The lists of edges at each node are built separately, on request, from the finished
 * edges, so a mesh must not be rebuilt while they are being made or read.
 */
#include "OvContourMesh.h"

#include "OvScatteredPointEdge.h"
#include "OvScatteredPointNode.h"
#include "OvScatteredPointTriangle.h"
#include "OvTriangleMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <unordered_map>

void OvContourMesh::Clear()
{
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<Node>().swap(nodes);
    std::vector<Edge>().swap(edges);
    std::vector<Triangle>().swap(triangles);
    std::vector<double>().swap(blockRanges);
    std::vector<qint32>().swap(m_nodeEdgeStart);
    std::vector<qint32>().swap(m_nodeEdges);
    m_nodeEdgesBuilt = false;
}

// Finds the edge opposite corner n as the one that does not touch it. For a node that is no corner
// of t the first edge would come back, so n must be one of its corners.
qint32 OvContourMesh::CounterEdge(qint32 t, qint32 n) const
{
    for (qint32 e : triangles[size_t(t)].e) {
        const Edge& edge = edges[size_t(e)];
        if (edge.a != n && edge.b != n)
            return e;
    }
    return -1;
}

bool OvContourMesh::BuildFromGrid(const double* values, quint32 nx, quint32 ny, double xMin, double yMin, double dx,
                                  double dy, double blank, const std::function<void(int stage)>& stage)
{
    Clear();
    const quint64 count = quint64(nx) * ny;
    // Three edges and two triangles a node, indexed by 32-bit numbers.
    if (!values || count == 0 || count * 3 > quint64(std::numeric_limits<qint32>::max()))
        return false;
    try {
        // Room for every edge and triangle a grid can give: the vectors never move, and
        // room not written is never touched.
        edges.reserve(size_t(count) * 3);
        triangles.reserve(size_t(count) * 2);
        // Blank nodes keep their place so that node (i, j) stays at j * nx + i; no edge or
        // triangle refers to them.
        nodes.resize(size_t(count));
        for (quint32 j = 0; j < ny; ++j) {
            for (quint32 i = 0; i < nx; ++i)
                nodes[size_t(j) * nx + i] = {xMin + i * dx, yMin + j * dy, values[size_t(j) * nx + i]};
        }
        if (stage)
            stage(1);
        auto valid = [&](quint32 i, quint32 j) {
            return std::fabs(values[size_t(j) * nx + i] - blank) >= kBlankTolerance;
        };
        auto node = [nx](quint32 i, quint32 j) { return qint32(size_t(j) * nx + i); };
        // The edge of each sweep at its first node; -1 where a node is blank.
        std::vector<qint32> horizontal(size_t(count), -1), vertical(size_t(count), -1), diagonal(size_t(count), -1);
        auto addEdge = [this](qint32 a, qint32 b) {
            edges.push_back({a, b, {-1, -1}, false});
            return qint32(edges.size() - 1);
        };
        for (quint32 j = 0; j < ny; ++j)
            for (quint32 i = 0; i + 1 < nx; ++i)
                if (valid(i, j) && valid(i + 1, j))
                    horizontal[size_t(node(i, j))] = addEdge(node(i, j), node(i + 1, j));
        for (quint32 j = 0; j + 1 < ny; ++j)
            for (quint32 i = 0; i < nx; ++i)
                if (valid(i, j) && valid(i, j + 1))
                    vertical[size_t(node(i, j))] = addEdge(node(i, j), node(i, j + 1));
        // Each cell is split along the diagonal from (i + 1, j) to (i, j + 1), filed under the
        // cell's node (i, j). If either end is blank, the cell gets no triangle.
        for (quint32 j = 0; j + 1 < ny; ++j)
            for (quint32 i = 0; i + 1 < nx; ++i)
                if (valid(i + 1, j) && valid(i, j + 1))
                    diagonal[size_t(node(i, j))] = addEdge(node(i + 1, j), node(i, j + 1));
        if (stage)
            stage(2);
        auto addTriangle = [this](qint32 e1, qint32 e2, qint32 e3, qint32 third) {
            const qint32 t = qint32(triangles.size());
            // The first edge supplies two corners and third the remaining one, so e1 must be the
            // diagonal. In a full 2 x 2 grid the edges are 0-1, 2-3, 0-2, 1-3 and 1-2, and the
            // triangles have edges {4, 0, 2} with corners {1, 2, 0}, and edges {4, 1, 3} with
            // corners {1, 2, 3}.
            triangles.push_back({{e1, e2, e3}, {edges[size_t(e1)].a, edges[size_t(e1)].b, third}});
            for (qint32 e : {e1, e2, e3}) {
                // An edge borders at most two triangles, so the first to come takes slot 0 and the
                // second slot 1.
                Edge& edge = edges[size_t(e)];
                (edge.t[0] < 0 ? edge.t[0] : edge.t[1]) = t;
            }
        };
        for (quint32 j = 0; j + 1 < ny; ++j) {
            for (quint32 i = 0; i + 1 < nx; ++i) {
                const qint32 d = diagonal[size_t(node(i, j))];
                if (d < 0)
                    continue;
                const qint32 h0 = horizontal[size_t(node(i, j))], v0 = vertical[size_t(node(i, j))];
                // The halves are tested apart: a cell whose only blank corner is (i, j) or (i + 1,
                // j + 1) still gives the other triangle.
                if (h0 >= 0 && v0 >= 0)
                    addTriangle(d, h0, v0, node(i, j));
                const qint32 h1 = horizontal[size_t(node(i, j + 1))], v1 = vertical[size_t(node(i + 1, j))];
                if (h1 >= 0 && v1 >= 0)
                    addTriangle(d, h1, v1, node(i + 1, j + 1));
            }
        }
        // A boundary edge has a triangle on exactly one side; an edge with none, such as one
        // between two valid nodes amid blanks, is not marked.
        for (Edge& e : edges)
            e.boundary = (e.t[0] >= 0) != (e.t[1] >= 0);
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    return finish();
}

bool OvContourMesh::BuildFromMesh(OvTriangleMesh& mesh)
{
    Clear();
    const auto* map = mesh.GetTriangle();
    // Three edges a triangle is the most there can be, so this limit keeps every edge number
    // within 32 bits.
    if (map->empty() || map->size() > size_t(std::numeric_limits<qint32>::max() / 3))
        return false;
    try {
        std::unordered_map<const OvScatteredPointTriangle*, qint32> triangleIndex;
        std::unordered_map<const OvScatteredPointNode*, qint32> nodeIndex;
        std::vector<OvScatteredPointEdge*> meshEdges;
        for (const auto& entry : *map) {
            OvScatteredPointTriangle* t = entry.second;
            if (!t || !t->GetEdge1() || !t->GetEdge2() || !t->GetEdge3())
                continue;
            // Entries without a triangle or with an edge missing get no number, and a triangle met
            // twice keeps its first, so the numbers run without gaps.
            triangleIndex.emplace(t, qint32(triangleIndex.size()));
            for (OvScatteredPointEdge* e : {t->GetEdge1(), t->GetEdge2(), t->GetEdge3()})
                meshEdges.push_back(e);
        }
        // Ordering by id makes the edge numbers independent of where the objects lie in memory. It
        // also brings the two mentions of a shared edge together, which unique needs; this relies
        // on different edges having different ids.
        std::sort(meshEdges.begin(), meshEdges.end(),
                  [](const OvScatteredPointEdge* a, const OvScatteredPointEdge* b) { return a->id < b->id; });
        meshEdges.erase(std::unique(meshEdges.begin(), meshEdges.end()), meshEdges.end());
        std::unordered_map<const OvScatteredPointEdge*, qint32> edgeIndex;
        // A node is numbered when first met, so shared corners become one entry and numbers follow
        // the order of the sorted edges.
        auto nodeOf = [&](OvScatteredPointNode* n) {
            auto found = nodeIndex.find(n);
            if (found != nodeIndex.end())
                return found->second;
            const qint32 k = qint32(nodes.size());
            nodes.push_back({n->GetX(), n->GetY(), n->GetZ()});
            nodeIndex.emplace(n, k);
            return k;
        };
        // A null triangle, or one passed over above, becomes -1, so an edge never refers to a
        // triangle that is not in the array.
        auto triangleOf = [&](OvScatteredPointTriangle* t) {
            auto found = t ? triangleIndex.find(t) : triangleIndex.end();
            return found == triangleIndex.end() ? qint32(-1) : found->second;
        };
        for (OvScatteredPointEdge* e : meshEdges) {
            if (!e->GetPoint1() || !e->GetPoint2())
                return false;
            edgeIndex.emplace(e, qint32(edges.size()));
            // The boundary mark is taken from the source edge, not worked out from the two
            // triangles as for a grid.
            edges.push_back({nodeOf(e->GetPoint1()), nodeOf(e->GetPoint2()),
                             {triangleOf(e->GetLeftTriangle()), triangleOf(e->GetRightTriangle())},
                             e->IsBoundary()});
        }
        triangles.resize(triangleIndex.size());
        for (const auto& entry : *map) {
            OvScatteredPointTriangle* t = entry.second;
            const qint32 k = triangleOf(t);
            if (k < 0)
                continue;
            Triangle& out = triangles[size_t(k)];
            OvScatteredPointEdge* own[3] = {t->GetEdge1(), t->GetEdge2(), t->GetEdge3()};
            for (int m = 0; m < 3; ++m)
                out.e[m] = edgeIndex.at(own[m]);
            OvScatteredPointNode* corners[3] = {t->GetPoint1(), t->GetPoint2(), t->GetPoint3()};
            for (int m = 0; m < 3; ++m) {
                if (!corners[m])
                    return false;
                out.p[m] = nodeOf(corners[m]);
            }
        }
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    return finish();
}

// Packs the edge lists of all nodes into one array: those of node n lie from m_nodeEdgeStart[n] up
// to, but not including, m_nodeEdgeStart[n + 1].
bool OvContourMesh::BuildNodeEdges() const
{
    if (m_nodeEdgesBuilt)
        return true;
    std::lock_guard<std::mutex> lock(m_nodeEdgesMutex);
    // Another thread may have built the lists while this one waited for the lock.
    if (m_nodeEdgesBuilt)
        return true;
    try {
        m_nodeEdgeStart.assign(nodes.size() + 1, 0);
        for (const Edge& e : edges) {
            // Counts go one place up so that the running sum below turns them into starts: nodes
            // with 2, 1 and 3 edges give 0, 2, 3, 6.
            ++m_nodeEdgeStart[size_t(e.a) + 1];
            ++m_nodeEdgeStart[size_t(e.b) + 1];
        }
        for (size_t k = 1; k < m_nodeEdgeStart.size(); ++k)
            m_nodeEdgeStart[k] += m_nodeEdgeStart[k - 1];
        m_nodeEdges.resize(edges.size() * 2);
        // A copy of the starts serves as write positions, since advancing the starts themselves
        // would spoil them.
        std::vector<qint32> fill(m_nodeEdgeStart.begin(), m_nodeEdgeStart.end() - 1);
        // Edges are visited in ascending order, so each node's list comes out ascending.
        for (size_t e = 0; e < edges.size(); ++e) {
            m_nodeEdges[size_t(fill[size_t(edges[e].a)]++)] = qint32(e);
            m_nodeEdges[size_t(fill[size_t(edges[e].b)]++)] = qint32(e);
        }
    } catch (const std::bad_alloc&) {
        // The flag is still false here, so a later call tries again from the beginning.
        std::vector<qint32>().swap(m_nodeEdgeStart);
        std::vector<qint32>().swap(m_nodeEdges);
        return false;
    }
    // Set last, because the test before the lock takes it to mean that both arrays are complete.
    m_nodeEdgesBuilt = true;
    return true;
}

bool OvContourMesh::finish()
{
    try {
        // Rounded up, so the last block may hold fewer triangles.
        const size_t blocks = (triangles.size() + kBlockLength - 1) / kBlockLength;
        blockRanges.resize(blocks * 2);
        for (size_t b = 0; b < blocks; ++b) {
            double low = std::numeric_limits<double>::infinity(), high = -low;
            const size_t end = std::min(triangles.size(), (b + 1) * kBlockLength);
            for (size_t t = b * kBlockLength; t < end; ++t) {
                // Going through the triangles' corners keeps the blank nodes of a grid out of the
                // ranges. A level outside a block's range cuts none of its triangles.
                for (qint32 p : triangles[t].p) {
                    low = std::min(low, nodes[size_t(p)].z);
                    high = std::max(high, nodes[size_t(p)].z);
                }
            }
            blockRanges[2 * b] = low;
            blockRanges[2 * b + 1] = high;
        }
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    // Without a triangle the build counts as failed, as for a grid of a single row or column.
    return !triangles.empty();
}
