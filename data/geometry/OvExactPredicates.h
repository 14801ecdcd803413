#pragma once

#include <cmath>

// Orientation and in-circle tests whose sign is exact for finite double input.
//
// A floating-point estimate decides when it is clearly away from zero; otherwise
// the determinant is evaluated exactly with floating-point expansions, so that
// collinear and co-circular points (lattices, repeated coordinates) are recognised
// as such and never get a sign that rounding made up. Exactness holds while no
// intermediate product overflows or underflows: for coordinates up to about 1e70 in
// magnitude whose nonzero differences are not below about 1e-70.
namespace OvExactPredicates {

// The evaluation when the floating-point estimate cannot decide.
int Orient2DExact(double ax, double ay, double bx, double by, double cx, double cy);
int InCircleExact(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);

inline int SignOf(double v)
{
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

// +1 when a, b, c turn counter-clockwise, -1 clockwise, 0 when collinear.
inline int Orient2D(double ax, double ay, double bx, double by, double cx, double cy)
{
    // Error bound of the estimate (Shewchuk's ccwerrboundA).
    constexpr double kBound = (3.0 + 16.0 * 1.1102230246251565e-16) * 1.1102230246251565e-16;
    const double detLeft = (ax - cx) * (by - cy);
    const double detRight = (ay - cy) * (bx - cx);
    const double det = detLeft - detRight;
    double detSum;
    if (detLeft > 0.0) {
        if (detRight <= 0.0)
            return SignOf(det);
        detSum = detLeft + detRight;
    } else if (detLeft < 0.0) {
        if (detRight >= 0.0)
            return SignOf(det);
        detSum = -detLeft - detRight;
    } else {
        // One factor is exactly zero, so the other product alone decides.
        return SignOf(det);
    }
    const double bound = kBound * detSum;
    if (det > bound || -det > bound)
        return SignOf(det);
    return Orient2DExact(ax, ay, bx, by, cx, cy);
}

// For a, b, c counter-clockwise: +1 when d lies strictly inside their circumcircle,
// -1 strictly outside, 0 on it. The sign flips when a, b, c are clockwise.
inline int InCircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    // Error bound of the estimate (Shewchuk's iccerrboundA).
    constexpr double kBound = (10.0 + 96.0 * 1.1102230246251565e-16) * 1.1102230246251565e-16;
    const double adx = ax - dx;
    const double bdx = bx - dx;
    const double cdx = cx - dx;
    const double ady = ay - dy;
    const double bdy = by - dy;
    const double cdy = cy - dy;

    const double bdxcdy = bdx * cdy;
    const double cdxbdy = cdx * bdy;
    const double alift = adx * adx + ady * ady;
    const double cdxady = cdx * ady;
    const double adxcdy = adx * cdy;
    const double blift = bdx * bdx + bdy * bdy;
    const double adxbdy = adx * bdy;
    const double bdxady = bdx * ady;
    const double clift = cdx * cdx + cdy * cdy;

    const double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                             (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                             (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    const double bound = kBound * permanent;
    if (det > bound || -det > bound)
        return SignOf(det);
    return InCircleExact(ax, ay, bx, by, cx, cy, dx, dy);
}

} // namespace OvExactPredicates
