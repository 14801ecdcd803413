/*
 * Fills a grid from triangles by treating each one as a flat plate. Unlike the node-by-node
 * estimators, the work goes triangle by triangle: InterpolateTriangle finds the grid nodes near
 * the triangle, keeps those that PointInTriangle accepts and writes the height of the plane there
 * into the matrix. Nodes not covered keep what the matrix held, so the caller must fill it
 * beforehand.
 */
#include "OvEstLinearTriangulation.h"

#include "Ov3DTriangle.h"
#include "OvSurface.h"

#include <algorithm>
#include <cmath>

OvEstLinearTriangulationParam::OvEstLinearTriangulationParam() = default;
OvEstLinearTriangulationParam::OvEstLinearTriangulationParam(const OvEstLinearTriangulationParam& other) = default;
OvEstLinearTriangulationParam::~OvEstLinearTriangulationParam() = default;

bool OvEstLinearTriangulationParam::IsValid() const
{
    // The ratio must be above zero here, and the finite checks also turn away NaN.
    return OvEstimatorGridParam::IsValid() && anisotropyRatio > 0.0 && std::isfinite(anisotropyRatio)
        && std::isfinite(anisotropyAngle);
}

std::unique_ptr<OvEstimatorGridParam> OvEstLinearTriangulationParam::Clone() const
{
    return std::make_unique<OvEstLinearTriangulationParam>(*this);
}

OvEstLinearTriangulation::OvEstLinearTriangulation() = default;
OvEstLinearTriangulation::OvEstLinearTriangulation(const OvEstLinearTriangulation& other)
    : OvEstimatorGrid(other), m_surface(other.m_surface)
{
}
OvEstLinearTriangulation::~OvEstLinearTriangulation() = default;

std::unique_ptr<OvEstimatorGrid> OvEstLinearTriangulation::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstLinearTriangulation(*this));
}

void OvEstLinearTriangulation::SetSurface(OvSurface* surface)
{
    m_surface = surface;
}

double OvEstLinearTriangulation::EstimateNode(double, double)
{
    // A node alone does not say which triangle covers it, so this path yields only blanks.
    return TargetInvalidValue();
}

bool OvEstLinearTriangulation::InterpolateTriangle(const Ov3DTriangle& triangle, OvTDataMatrix2D<double>& matrix) const
{
    return InterpolateTriangle(triangle.GetVertex(0)->GetPoint(), triangle.GetVertex(1)->GetPoint(),
                               triangle.GetVertex(2)->GetPoint(), matrix);
}

bool OvEstLinearTriangulation::InterpolateTriangle(const Ov3DPoint& v0, const Ov3DPoint& v1, const Ov3DPoint& v2,
                                                   OvTDataMatrix2D<double>& matrix) const
{
    const auto* param = dynamic_cast<const OvEstLinearTriangulationParam*>(GetParameter());
    if (!param || !matrix.data)
        return false;
    if (param->edgeLengthLimitOn && param->edgeLengthLimit > 0.0) {
        // Squared lengths are compared, which saves the root. With a limit of 5, an edge from (0,
        // 0) to (3, 4) has 25 and is kept, as only longer edges are refused.
        const double limit2 = param->edgeLengthLimit * param->edgeLengthLimit;
        const Ov3DPoint* v[3] = {&v0, &v1, &v2};
        for (int i = 0; i < 3; ++i) {
            const Ov3DPoint& a = *v[i];
            const Ov3DPoint& b = *v[(i + 1) % 3];
            double len2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
            if (param->xyzEdgeLength)
                len2 += (b.z - a.z) * (b.z - a.z);
            // One edge over the limit drops the whole triangle. That returns true with nothing
            // written, whereas false stands for missing input, a triangle off the grid or one
            // without area.
            if (len2 > limit2)
                return true;
        }
    }

    const double dx = param->GetDx(), dy = param->GetDy();
    const double x0 = param->xMin, y0 = param->yMin;
    // Signed, so that an empty matrix gives -1 and an empty loop instead of a wrapped, huge index.
    const qint64 lastCol = static_cast<qint64>(matrix.cols) - 1, lastRow = static_cast<qint64>(matrix.rows) - 1;
    const double xl = std::min({v0.x, v1.x, v2.x}), xg = std::max({v0.x, v1.x, v2.x});
    const double yl = std::min({v0.y, v1.y, v2.y}), yg = std::max({v0.y, v1.y, v2.y});
    if (!std::isfinite(xl) || !std::isfinite(xg) || !std::isfinite(yl) || !std::isfinite(yg))
        return false;
    // The node range around the triangle's box, clipped to the grid (the point test
    // decides the nodes at its border); a single column
    // or row (spacing 0) is covered when the box spans its coordinate.
    const auto range = [](double lo, double hi, double origin, double step, qint64 last, qint64& i0, qint64& i1) {
        if (step > 0.0) {
            // With origin 0 and step 10, a box from 12 to 37 gives nodes 1 to 4.
            const double f0 = std::floor((lo - origin) / step), f1 = std::ceil((hi - origin) / step);
            if (f1 < 0.0 || f0 > static_cast<double>(last))
                return false;
            // Clamped as doubles before the cast, because a triangle reaching far past the grid
            // could give an index that does not fit an integer.
            i0 = static_cast<qint64>(std::max(f0, 0.0));
            i1 = static_cast<qint64>(std::min(f1, static_cast<double>(last)));
            return i0 <= i1;
        }
        i0 = 0;
        i1 = last;
        return lo <= origin && origin <= hi;
    };
    qint64 c0, c1, r0, r1;
    if (!range(xl, xg, x0, dx, lastCol, c0, c1) || !range(yl, yg, y0, dy, lastRow, r0, r1))
        return false;

    const double e1x = v1.x - v0.x, e1y = v1.y - v0.y, e1z = v1.z - v0.z;
    const double e2x = v2.x - v0.x, e2y = v2.y - v0.y, e2z = v2.z - v0.z;
    // The cross product of two edges is the plane's normal. For corners (0, 0, 0), (10, 0, 10) and
    // (0, 10, 20) it is (-100, -200, 100), and the height at (2, 3) comes to 800 / 100 = 8.
    const double nx = e1y * e2z - e1z * e2y;
    const double ny = e1z * e2x - e1x * e2z;
    const double nz = e1x * e2y - e1y * e2x;
    // nz is twice the signed area seen from above. Near zero the triangle is a line in plan, and
    // the division by nz below would fail.
    if (nz > -1e-20 && nz < 1e-20)
        return false;
    const double d = -(nx * v0.x + ny * v0.y + nz * v0.z);
    for (qint64 c = c0; c <= c1; ++c) {
        const double px = c * dx + x0;
        for (qint64 r = r0; r <= r1; ++r) {
            const double py = r * dy + y0;
            // Borders count as inside, so a node on an edge shared by two triangles is written by
            // both and the later one stays.
            if (PointInTriangle(px, py, v0.x, v0.y, v1.x, v1.y, v2.x, v2.y))
                matrix.At(static_cast<quint32>(c), static_cast<quint32>(r)) = -(nx * px + ny * py + d) / nz;
        }
    }
    return true;
}

bool PointInTriangle(double px, double py, double xa, double ya, double xb, double yb, double xc, double yc)
{
    // Corners are tested first: two of the side products vanish there, and the edge tests below
    // would turn the point away.
    const auto same = [&](double vx, double vy) { return std::fabs(vx - px) < 1e-20 && std::fabs(vy - py) < 1e-20; };
    if (same(xa, ya) || same(xb, yb) || same(xc, yc))
        return true;
    // Each product's sign tells on which side of one edge the point lies. Three equal signs mean
    // inside, whichever way round the corners are given.
    const double s1 = (yb - ya) * (px - xa) - (py - ya) * (xb - xa);
    const double s2 = (yc - yb) * (px - xb) - (py - yb) * (xc - xb);
    const double s3 = (ya - yc) * (px - xc) - (xa - xc) * (py - yc);
    if ((s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0))
        return true;
    // A zero product puts the point on the edge's line, and the other two decide whether it is
    // between the corners. For (0, 0), (4, 0), (0, 4), point (2, 0) gives 0, -8, -8 and is in; (6,
    // 0) gives 0, 8, -24 and is out.
    const auto bothSameSign = [](double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); };
    if (std::fabs(s1) < 1e-20 && bothSameSign(s2, s3))
        return true;
    if (std::fabs(s2) < 1e-20 && bothSameSign(s3, s1))
        return true;
    if (std::fabs(s3) < 1e-20 && bothSameSign(s1, s2))
        return true;
    return false;
}
