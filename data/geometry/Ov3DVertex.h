#pragma once

#include "Ov3DPoint.h"

#include <set>

// One point of a Delaunay triangulation. Only x and y take part in the order and
// the geometry; z travels with the point for those who colour or interpolate.
class Ov3DVertex
{
public:
    Ov3DVertex() = default;
    Ov3DVertex(double x, double y) : m_point(x, y, 0.0) {}
    explicit Ov3DVertex(const Ov3DPoint& point) : m_point(point) {}

    double GetX() const { return m_point.x; }
    double GetY() const { return m_point.y; }
    double GetZ() const { return m_point.z; }
    const Ov3DPoint& GetPoint() const { return m_point; }

    // By x, where x values closer than 1e-15 count as equal, then exactly by y.
    bool operator<(const Ov3DVertex& other) const;

private:
    Ov3DPoint m_point;
};

// The vertices of a triangulation, unique under the vertex order.
using Ov3DVertexSet = std::set<Ov3DVertex>;
