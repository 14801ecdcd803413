#pragma once

#include "Ov3DPoint.h"
#include "Ov3DVertex.h"

#include <set>

// A Delaunay triangle: three borrowed vertex pointers and its circumcircle in x-y.
class Ov3DTriangle
{
public:
    Ov3DTriangle(const Ov3DVertex* p0, const Ov3DVertex* p1, const Ov3DVertex* p2);
    // The three consecutive vertices pV[0], pV[1], pV[2].
    explicit Ov3DTriangle(const Ov3DVertex* pV);

    const Ov3DVertex* GetVertex(int i) const { return m_vertices[i]; }
    const Ov3DPoint& GetCentre() const { return m_centre; }
    double GetRadius() const { return m_radius; }
    double GetSquaredRadius() const { return m_radiusSquared; }

    // The whole circumcircle lies left of the vertex: centre.x + radius < vertex.x.
    bool IsLeftOf(Ov3DVertexSet::const_iterator vertex) const;
    // The vertex lies in or on the circumcircle.
    bool CCEncompasses(Ov3DVertexSet::const_iterator vertex) const;

    // Centre and squared radius of the circle through three x-y positions, given the
    // sign of their orientation (0 when collinear; then the bisector formulas apply,
    // with the middle of the span for points on a horizontal line).
    static void ComputeCircumCircle(double x0, double y0, double x1, double y1, double x2, double y2, int orientation,
                                    Ov3DPoint& centre, double& radiusSquared);

    // By centre x, then centre y.
    bool operator<(const Ov3DTriangle& other) const
    {
        if (m_centre.x != other.m_centre.x)
            return m_centre.x < other.m_centre.x;
        return m_centre.y < other.m_centre.y;
    }

protected:
    void SetCircumCircle();

private:
    friend class OvDelaunayTracer;
    // A triangle whose circumcircle the tracer has computed already.
    Ov3DTriangle(const Ov3DVertex* p0, const Ov3DVertex* p1, const Ov3DVertex* p2, const Ov3DPoint& centre,
                 double radiusSquared);

    const Ov3DVertex* m_vertices[3];
    Ov3DPoint m_centre;
    double m_radius = 0.0;
    double m_radiusSquared = 0.0;
};

// Triangles ordered by circumcentre; triangles with one centre are all kept.
using Ov3DTriangleSet = std::multiset<Ov3DTriangle>;
