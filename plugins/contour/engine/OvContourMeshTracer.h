#pragma once

#include "Ov3DPoint.h"

#include <QtGlobal>

#include <cstdint>
#include <vector>

class OvContourMesh;

// Traces the curves of one level over a triangulated network. A crossed triangle (a
// corner above the level and one below, or two corners on it) carries one segment
// between two crossing points: a point inside an edge whose ends lie on either side, or
// a node on the level. An edge on the level shared by two crossed triangles is drawn
// once, by the first of them. Each curve starts with the crossed triangle of smallest
// index not yet used, goes on through the triangles that share its end points, and
// when it meets the boundary goes on from its start the other way; it is closed only
// when it comes back to its first point. Every crossed triangle gives exactly one segment.
class OvContourMeshTracer
{
public:
    explicit OvContourMeshTracer(const OvContourMesh& mesh) : m_mesh(mesh) {}

    // The curves of the level, each with more than one point; z of every point is the level.
    std::vector<std::vector<Ov3DPoint>> TraceLevel(double level);

    // Whether an edge is crossed: an end within 1e-20 of the level, or the level strictly between.
    static bool IsEdgeCrossing(double level, double za, double zb);

private:
    // A crossing point: an edge (2 e) or a node (2 n + 1).
    using PointKey = qint64;

    int side(qint32 node) const;
    // The two crossing points of a crossed triangle.
    void segment(qint32 triangle, PointKey& p, PointKey& q) const;
    bool isCandidate(qint32 triangle) const;
    Ov3DPoint pointOf(PointKey key) const;
    // The unused crossed triangle that goes on from point key; -1 for none.
    qint32 nextTriangle(PointKey key, qint32 from) const;
    void markUsed(qint32 t) { m_open[size_t(t) >> 6] &= ~(uint64_t(1) << (t & 63)); }
    bool isOpen(qint32 t) const { return t >= 0 && ((m_open[size_t(t) >> 6] >> (t & 63)) & 1u); }
    // Walks on from point key through unused triangles; returns the last point reached.
    PointKey walk(PointKey key, qint32 from, std::vector<Ov3DPoint>& points);

    const OvContourMesh& m_mesh;
    double m_level = 0.0;
    // A bit a triangle: crossed and not yet used.
    std::vector<uint64_t> m_open;
};
