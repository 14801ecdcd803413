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

void OvContourMeshTracer::remove(qint32 t)
{
    if (isCandidate(t)) {
        m_candidates[size_t(t)] = 0;
        --m_count;
    }
}

void OvContourMeshTracer::putBack(qint32 t)
{
    if (t >= 0 && !m_candidates[size_t(t)]) {
        m_candidates[size_t(t)] = 1;
        ++m_count;
        m_cursor = std::min(m_cursor, size_t(t));
    }
}

bool OvContourMeshTracer::crosses(qint32 edge) const
{
    const OvContourMesh::Edge& e = m_mesh.edges[size_t(edge)];
    return IsEdgeCrossing(m_level, m_mesh.nodes[size_t(e.a)].z, m_mesh.nodes[size_t(e.b)].z);
}

Ov3DPoint OvContourMeshTracer::crossingPoint(qint32 edge, qint32& node) const
{
    const OvContourMesh::Edge& e = m_mesh.edges[size_t(edge)];
    const OvContourMesh::Node& a = m_mesh.nodes[size_t(e.a)];
    const OvContourMesh::Node& b = m_mesh.nodes[size_t(e.b)];
    if (std::fabs(a.z - m_level) < 1e-20 || std::fabs(a.z - b.z) < 1e-20) {
        node = e.a;
        return Ov3DPoint(a.x, a.y, m_level);
    }
    if (std::fabs(b.z - m_level) < 1e-20) {
        node = e.b;
        return Ov3DPoint(b.x, b.y, m_level);
    }
    node = -1;
    const double t = (m_level - a.z) / (b.z - a.z);
    return Ov3DPoint(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), m_level);
}

qint32 OvContourMeshTracer::firstCrossingEdge(qint32 triangle) const
{
    for (qint32 e : m_mesh.triangles[size_t(triangle)].e) {
        if (crosses(e))
            return e;
    }
    return -1;
}

qint32 OvContourMeshTracer::across(qint32 edge, qint32 triangle) const
{
    const OvContourMesh::Edge& e = m_mesh.edges[size_t(edge)];
    return e.t[0] != triangle ? e.t[0] : e.t[1];
}

qint32 OvContourMeshTracer::findNextEdge(qint32 firstEdge, qint32 currentEdge, qint32 node, qint32 triangle,
                                         qint32& through)
{
    through = -1;
    if (node < 0) {
        const qint32* e = m_mesh.triangles[size_t(triangle)].e;
        const qint32 pair[2] = {currentEdge == e[0] ? e[1] : e[0], currentEdge == e[2] ? e[1] : e[2]};
        for (qint32 candidate : pair) {
            if (!crosses(candidate))
                continue;
            // A curve leaving through a corner on the level goes on from that node, through
            // whichever triangle around it the level crosses.
            qint32 corner = -1;
            crossingPoint(candidate, corner);
            if (m_mesh.edges[size_t(candidate)].boundary || isCandidate(across(candidate, triangle)) || corner >= 0)
                return candidate;
        }
        return (pair[0] == firstEdge || pair[1] == firstEdge) ? firstEdge : -1;
    }
    // At a node the curve may leave through any triangle around it.
    for (const qint32* e = m_mesh.NodeEdgesBegin(node); e != m_mesh.NodeEdgesEnd(node); ++e) {
        for (qint32 t : m_mesh.edges[size_t(*e)].t) {
            if (t < 0)
                continue;
            const qint32 far = m_mesh.CounterEdge(t, node);
            if (far >= 0 && isCandidate(t) && crosses(far)) {
                through = t;
                return far;
            }
            remove(t);
        }
    }
    return -1;
}

bool OvContourMeshTracer::followCurve(std::vector<Ov3DPoint>& front, std::vector<Ov3DPoint>& back)
{
    while (m_cursor < m_candidates.size() && !m_candidates[m_cursor])
        ++m_cursor;
    if (m_cursor >= m_candidates.size())
        return false;
    const qint32 start = qint32(m_cursor);
    const qint32 firstEdge = firstCrossingEdge(start);
    if (firstEdge < 0)
        return false;
    bool forward = true;
    qint32 triangle = start, edge = firstEdge, firstNode = -1;
    // Each step leaves a triangle that is no candidate any more, the start excepted.
    const size_t limit = m_mesh.triangles.size() + 2;
    for (size_t steps = 0; steps < limit; ++steps) {
        qint32 node = -1;
        const Ov3DPoint point = crossingPoint(edge, node);
        if (forward && back.empty())
            firstNode = node;
        (forward ? back : front).push_back(point);
        // A curve through a node has not crossed the triangle beyond the edge: it may
        // leave the node through that triangle.
        if (node < 0)
            remove(triangle);
        qint32 through = -1;
        qint32 next = findNextEdge(firstEdge, edge, node, triangle, through);
        if (next >= 0 && m_mesh.edges[size_t(next)].boundary)
            putBack(start);
        if (next == firstEdge || next < 0) {
            if (!forward)
                break;
            if (next == firstEdge && back.size() > 2) {
                back.push_back(back.front());
                break;
            }
            // Back to the start, to walk the other way from the first edge.
            forward = false;
            triangle = across(firstEdge, start);
            if (!isCandidate(triangle))
                break;
            remove(triangle);
            next = findNextEdge(firstEdge, firstEdge, firstNode, triangle, through);
            if (next < 0 || next == firstEdge)
                break;
        }
        if (through >= 0) {
            remove(through);
            triangle = through;
        }
        const qint32 beyond = across(next, triangle);
        if (beyond >= 0)
            triangle = beyond;
        edge = next;
    }
    remove(start);
    return true;
}

std::vector<std::vector<Ov3DPoint>> OvContourMeshTracer::TraceLevel(double level)
{
    std::vector<std::vector<Ov3DPoint>> curves;
    m_level = level;
    const size_t count = m_mesh.triangles.size();
    m_candidates.assign(count, 0);
    m_count = 0;
    m_cursor = 0;
    for (size_t t = 0; t < count; ++t) {
        int above = 0, below = 0, on = 0;
        for (qint32 p : m_mesh.triangles[t].p) {
            const double z = m_mesh.nodes[size_t(p)].z;
            above += z > level;
            below += z < level;
            on += std::fabs(z - level) < 1e-20;
        }
        if ((above > 0 && below > 0) || on >= 2) {
            m_candidates[t] = 1;
            ++m_count;
        }
    }
    std::vector<Ov3DPoint> front, back;
    while (m_count > 0) {
        front.clear();
        back.clear();
        if (!followCurve(front, back))
            break;
        if (front.size() + back.size() > 1) {
            std::vector<Ov3DPoint> curve(front.rbegin(), front.rend());
            curve.insert(curve.end(), back.begin(), back.end());
            curves.push_back(std::move(curve));
        }
    }
    return curves;
}
