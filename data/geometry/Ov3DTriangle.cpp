/*
 * Computes the circumcircle of three vertices in x-y and tests other vertices against it. The
 * public constructors go through SetCircumCircle, which gets the orientation sign and hands it
 * with the coordinates to ComputeCircumCircle; the private one takes a circle worked out
 * beforehand. The circle is stored at construction, so IsLeftOf and CCEncompasses only read the
 * cached centre and radius. The vertices are held by pointer and must outlive any use of the
 * triangle that reads them.
 */
#include "Ov3DTriangle.h"

#include "OvExactPredicates.h"

#include <cfloat>
#include <cmath>

namespace {
// Differences below single-precision epsilon count as horizontal for collinear vertices.
constexpr double kHorizontal = 1.1920928955078125e-7;

bool isHorizontal(double d)
{
    return d > -kHorizontal && d < kHorizontal;
}
} // namespace

Ov3DTriangle::Ov3DTriangle(const Ov3DVertex* p0, const Ov3DVertex* p1, const Ov3DVertex* p2) : m_vertices{p0, p1, p2}
{
    SetCircumCircle();
}

Ov3DTriangle::Ov3DTriangle(const Ov3DVertex* pV) : m_vertices{pV, pV + 1, pV + 2}
{
    SetCircumCircle();
}

// Takes the circle as given, so centre and radiusSquared must belong to these three vertices; only
// the root is computed here.
Ov3DTriangle::Ov3DTriangle(const Ov3DVertex* p0, const Ov3DVertex* p1, const Ov3DVertex* p2, const Ov3DPoint& centre,
                           double radiusSquared)
    : m_vertices{p0, p1, p2}, m_centre(centre), m_radius(std::sqrt(radiusSquared)), m_radiusSquared(radiusSquared)
{
}

void Ov3DTriangle::SetCircumCircle()
{
    const double x0 = m_vertices[0]->GetX();
    const double y0 = m_vertices[0]->GetY();
    const double x1 = m_vertices[1]->GetX();
    const double y1 = m_vertices[1]->GetY();
    const double x2 = m_vertices[2]->GetX();
    const double y2 = m_vertices[2]->GetY();
    ComputeCircumCircle(x0, y0, x1, y1, x2, y2, OvExactPredicates::Orient2D(x0, y0, x1, y1, x2, y2), m_centre,
                        m_radiusSquared);
    m_radius = std::sqrt(m_radiusSquared);
}

void Ov3DTriangle::ComputeCircumCircle(double x0, double y0, double x1, double y1, double x2, double y2,
                                       int orientation, Ov3DPoint& centre, double& radiusSquared)
{
    if (orientation != 0) {
        // Relative to vertex 0, which keeps the centre accurate for slivers too. The
        // exact orientation gives the denominator its sign when rounding lost it, so a
        // sliver gets a huge centre on the correct side rather than a not-a-number.
        const double bx = x1 - x0;
        const double by = y1 - y0;
        const double cx = x2 - x0;
        const double cy = y2 - y0;
        double d = 2.0 * (bx * cy - by * cx);
        if (d == 0.0 || (d > 0.0) != (orientation > 0))
            d = orientation > 0 ? DBL_MIN : -DBL_MIN;
        // For (0, 0), (4, 0) and (0, 2), d is 16, b2 is 16 and c2 is 4, so the offset is (2, 1)
        // and the squared radius 5.
        const double b2 = bx * bx + by * by;
        const double c2 = cx * cx + cy * cy;
        const double ux = (cy * b2 - by * c2) / d;
        const double uy = (bx * c2 - cx * b2) / d;
        centre.x = x0 + ux;
        centre.y = y0 + uy;
        radiusSquared = ux * ux + uy * uy;
        return;
    }

    // Collinear vertices: perpendicular bisectors, or the middle of the span on a horizontal line.
    const double y10 = y1 - y0;
    const double y21 = y2 - y1;
    const bool flat10 = isHorizontal(y10);
    const bool flat21 = isHorizontal(y21);
    const double mx0 = (x0 + x1) * 0.5;
    const double my0 = (y0 + y1) * 0.5;
    const double mx1 = (x1 + x2) * 0.5;
    const double my1 = (y1 + y2) * 0.5;
    if (flat10 && flat21) {
        double left = x0;
        double right = x1;
        if (right > left) {
            if (x2 > right)
                right = x2;
        } else if (x2 < left) {
            left = x2;
        }
        centre.x = (left + right) * 0.5;
        centre.y = y0;
    } else if (flat10) {
        // The first edge is flat, so its bisector is the vertical line x = mx0, which is then met
        // with the second edge's bisector. flat21 is false here, which keeps y21 away from zero.
        const double m1 = -(x2 - x1) / y21;
        centre.x = mx0;
        centre.y = m1 * (centre.x - mx1) + my1;
    } else if (flat21) {
        const double m0 = -(x1 - x0) / y10;
        centre.x = mx1;
        centre.y = m0 * (centre.x - mx0) + my0;
    } else {
        const double m0 = -(x1 - x0) / y10;
        const double m1 = -(x2 - x1) / y21;
        centre.x = (m0 * mx0 - m1 * mx1 + my1 - my0) / (m0 - m1);
        centre.y = m0 * (centre.x - mx0) + my0;
    }
    const double dx = x0 - centre.x;
    const double dy = y0 - centre.y;
    radiusSquared = dx * dx + dy * dy;
}

bool Ov3DTriangle::IsLeftOf(Ov3DVertexSet::const_iterator vertex) const
{
    // Strict, so a circle that just touches the vertical line through the vertex does not count as
    // left of it.
    return m_centre.x + m_radius < vertex->GetX();
}

bool Ov3DTriangle::CCEncompasses(Ov3DVertexSet::const_iterator vertex) const
{
    // Squared distances are compared, which needs no root and lets a vertex exactly on the circle
    // count as inside.
    const double dx = vertex->GetX() - m_centre.x;
    const double dy = vertex->GetY() - m_centre.y;
    return dx * dx + dy * dy <= m_radiusSquared;
}
