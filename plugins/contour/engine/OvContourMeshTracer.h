#pragma once

#include "Ov3DPoint.h"

#include <QtGlobal>

#include <vector>

class OvContourMesh;

// Traces the curves of one level over a triangulated network: each curve starts in the
// candidate triangle of smallest id, walks from triangle to triangle through the crossed
// edges and, when it meets the boundary or a dead end, walks back from its start the
// other way. Candidates are a bit per triangle with a cursor on the smallest, so a level
// needs no map and no memory beyond a byte per triangle; every walk ends within as many
// steps as there are triangles.
class OvContourMeshTracer
{
public:
    explicit OvContourMeshTracer(const OvContourMesh& mesh) : m_mesh(mesh) {}

    // The curves of the level, each with more than one point; z of every point is the level.
    std::vector<std::vector<Ov3DPoint>> TraceLevel(double level);

    // Whether an edge is crossed: an end within 1e-20 of the level, or the level strictly between.
    static bool IsEdgeCrossing(double level, double za, double zb);

private:
    bool isCandidate(qint32 t) const { return t >= 0 && m_candidates[size_t(t)] != 0; }
    void remove(qint32 t);
    void putBack(qint32 t);
    bool crosses(qint32 edge) const;
    // The crossing point of an edge and the node it lies at (-1 for none).
    Ov3DPoint crossingPoint(qint32 edge, qint32& node) const;
    qint32 firstCrossingEdge(qint32 triangle) const;
    // The next edge of the walk; at a node also the triangle whose far edge it is.
    qint32 findNextEdge(qint32 firstEdge, qint32 currentEdge, qint32 node, qint32 triangle, qint32& through);
    qint32 across(qint32 edge, qint32 triangle) const;
    bool followCurve(std::vector<Ov3DPoint>& front, std::vector<Ov3DPoint>& back);

    const OvContourMesh& m_mesh;
    double m_level = 0.0;
    std::vector<quint8> m_candidates;
    size_t m_cursor = 0;
    size_t m_count = 0;
};
