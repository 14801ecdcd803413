/*
 * Turns a triangle mesh and one level into polylines. TraceLevel first marks in m_open the
 * triangles that carry a segment, then joins segments by walking from triangle to triangle. Points
 * travel as integer keys, so two triangles meeting at a point agree on it exactly, and coordinates
 * are worked out only when a point is stored. The level and the open bits are members that the
 * const helpers read, so one tracer object handles one level at a time.
 */
#include "OvContourMeshTracer.h"

#include "OvContourMesh.h"

#include <algorithm>
#include <cmath>

bool OvContourMeshTracer::IsEdgeCrossing(double level, double za, double zb)
{
    const double a = za - level, b = zb - level;
    return (a > -1e-20 && a < 1e-20) || (b > -1e-20 && b < 1e-20) || (za > level && level > zb) ||
           (za < level && level < zb);
}

int OvContourMeshTracer::side(qint32 node) const
{
    // At ordinary magnitudes the band amounts to equality: doubles near 5 lie about 1e-15 apart,
    // so only a node exactly on the level gives 0 there.
    const double d = m_mesh.nodes[size_t(node)].z - m_level;
    return (d > -1e-20 && d < 1e-20) ? 0 : (d > 0 ? 1 : -1);
}

bool OvContourMeshTracer::isCandidate(qint32 triangle) const
{
    const OvContourMesh::Triangle& t = m_mesh.triangles[size_t(triangle)];
    int above = 0, below = 0, on = 0;
    for (qint32 p : t.p) {
        const int s = side(p);
        above += s > 0;
        below += s < 0;
        on += s == 0;
    }
    if (above > 0 && below > 0)
        return true;
    // With no corner on the level the triangle lies wholly to one side, with one it merely
    // touches, and with three it is flat; none of these gives a segment.
    if (on != 2)
        return false;
    // An edge on the level between two crossed triangles is drawn by the first of them.
    qint32 third = -1;
    for (qint32 p : t.p) {
        if (side(p) != 0)
            third = p;
    }
    const qint32 edge = m_mesh.CounterEdge(triangle, third);
    if (edge < 0)
        return true;
    const OvContourMesh::Edge& e = m_mesh.edges[size_t(edge)];
    const qint32 other = e.t[0] != triangle ? e.t[0] : e.t[1];
    if (other < 0 || other > triangle)
        return true;
    // A lower neighbour with exactly two corners on the level draws the shared edge itself. A flat
    // one, with three, draws nothing, so this triangle must.
    int otherOn = 0;
    for (qint32 p : m_mesh.triangles[size_t(other)].p)
        otherOn += side(p) == 0;
    return otherOn != 2;
}

void OvContourMeshTracer::segment(qint32 triangle, PointKey& p, PointKey& q) const
{
    PointKey keys[2] = {-1, -1};
    int n = 0;
    const OvContourMesh::Triangle& t = m_mesh.triangles[size_t(triangle)];
    for (qint32 node : t.p) {
        if (side(node) == 0 && n < 2)
            keys[n++] = PointKey(node) * 2 + 1;
    }
    // An edge that ends on the level has a product of 0 here, so a crossing at a node is not
    // counted a second time as an edge point.
    for (qint32 edge : t.e) {
        const OvContourMesh::Edge& e = m_mesh.edges[size_t(edge)];
        if (side(e.a) * side(e.b) < 0 && n < 2)
            keys[n++] = PointKey(edge) * 2;
    }
    p = keys[0];
    q = keys[1];
}

Ov3DPoint OvContourMeshTracer::pointOf(PointKey key) const
{
    if (key & 1) {
        const OvContourMesh::Node& n = m_mesh.nodes[size_t(key >> 1)];
        return Ov3DPoint(n.x, n.y, m_level);
    }
    const OvContourMesh::Edge& e = m_mesh.edges[size_t(key >> 1)];
    const OvContourMesh::Node& a = m_mesh.nodes[size_t(e.a)];
    const OvContourMesh::Node& b = m_mesh.nodes[size_t(e.b)];
    // The ends lie strictly on either side of the level, so the divisor is not zero. Ends of 10
    // and 20 with level 12.5 give t = 0.25.
    const double t = (m_level - a.z) / (b.z - a.z);
    return Ov3DPoint(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), m_level);
}

qint32 OvContourMeshTracer::nextTriangle(PointKey key, qint32 from) const
{
    if (!(key & 1)) {
        // A point inside an edge: the triangle across it, which the level crosses too.
        const OvContourMesh::Edge& e = m_mesh.edges[size_t(key >> 1)];
        const qint32 other = e.t[0] != from ? e.t[0] : e.t[1];
        return isOpen(other) ? other : -1;
    }
    // A node on the level: the first open triangle around it whose segment ends there.
    const qint32 node = qint32(key >> 1);
    // Without the lists the curve simply stops at this node, as it would at the boundary.
    if (!m_mesh.BuildNodeEdges())
        return -1;
    for (const qint32* e = m_mesh.NodeEdgesBegin(node); e != m_mesh.NodeEdgesEnd(node); ++e) {
        for (qint32 t : m_mesh.edges[size_t(*e)].t) {
            if (!isOpen(t))
                continue;
            PointKey p, q;
            segment(t, p, q);
            if (p == key || q == key)
                return t;
        }
    }
    return -1;
}

OvContourMeshTracer::PointKey OvContourMeshTracer::walk(PointKey key, qint32 from, std::vector<Ov3DPoint>& points)
{
    // Each step uses a triangle, so the walk ends.
    for (;;) {
        const qint32 next = nextTriangle(key, from);
        if (next < 0)
            return key;
        markUsed(next);
        PointKey p, q;
        segment(next, p, q);
        key = p == key ? q : p;
        points.push_back(pointOf(key));
        from = next;
    }
}

std::vector<std::vector<Ov3DPoint>> OvContourMeshTracer::TraceLevel(double level)
{
    std::vector<std::vector<Ov3DPoint>> curves;
    m_level = level;
    const size_t count = m_mesh.triangles.size();
    // One bit a triangle, rounded up to whole words: 130 triangles take 3. All bits must be set
    // before the first walk, which may run into triangles of higher index.
    m_open.assign((count + 63) / 64, 0);
    std::vector<qint32> starts;
    // Blocks of triangles whose values all lie on one side of the level are passed over.
    const size_t blocks = m_mesh.blockRanges.size() / 2;
    for (size_t b = 0; b < blocks; ++b) {
        // The margin matches the band in side(), so a block that only touches the level is still
        // searched.
        if (m_mesh.blockRanges[2 * b + 1] < level - 1e-20 || m_mesh.blockRanges[2 * b] > level + 1e-20)
            continue;
        const size_t end = std::min(count, (b + 1) * OvContourMesh::kBlockLength);
        for (size_t t = b * OvContourMesh::kBlockLength; t < end; ++t) {
            if (isCandidate(qint32(t))) {
                m_open[t >> 6] |= uint64_t(1) << (t & 63);
                starts.push_back(qint32(t));
            }
        }
    }
    std::vector<Ov3DPoint> front, back;
    for (qint32 start : starts) {
        if (!isOpen(start))
            continue;
        markUsed(start);
        PointKey p, q;
        segment(start, p, q);
        front.clear();
        back.clear();
        back.push_back(pointOf(p));
        back.push_back(pointOf(q));
        const PointKey end = walk(q, start, back);
        // Back at its first point: closed. Otherwise on from the start the other way.
        if (end != p)
            walk(p, start, front);
        // The second walk collected its points outward from p, so they are reversed: front {f1,
        // f2} and back {p, q} make f2, f1, p, q.
        std::vector<Ov3DPoint> curve(front.rbegin(), front.rend());
        curve.insert(curve.end(), back.begin(), back.end());
        curves.push_back(std::move(curve));
    }
    return curves;
}
