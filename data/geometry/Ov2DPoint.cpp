/*
 * Componentwise arithmetic, Euclidean distance, ordering and archiving for a point in the plane.
 */
#include "Ov2DPoint.h"

#include "OrveArchive.h"
#include "OvGeometry.h"

#include <cmath>

double Ov2DPoint::GetDistance(const Ov2DPoint& other) const
{
    return std::sqrt((other.x - x) * (other.x - x) + (other.y - y) * (other.y - y));
}

Ov2DPoint Ov2DPoint::operator+(const Ov2DPoint& other) const
{
    return Ov2DPoint(x + other.x, y + other.y);
}

Ov2DPoint Ov2DPoint::operator-(const Ov2DPoint& other) const
{
    return Ov2DPoint(x - other.x, y - other.y);
}

Ov2DPoint& Ov2DPoint::operator+=(const Ov2DPoint& other)
{
    x += other.x;
    y += other.y;
    return *this;
}

Ov2DPoint& Ov2DPoint::operator-=(const Ov2DPoint& other)
{
    x -= other.x;
    y -= other.y;
    return *this;
}

bool Ov2DPoint::operator<(const Ov2DPoint& other) const
{
    // y decides only when the x values agree within the tolerance: (1, 9) comes before (2, 0), but
    // (1, 0) comes before (1, 9).
    if (!OvGeometry::IsEqual(x, other.x))
        return x < other.x;
    return y < other.y;
}

bool Ov2DPoint::Serialize(OrveArchive& ar)
{
    if (ar.IsStoring())
        ar << x << y;
    else
        ar >> x >> y;
    return ar.IsOk();
}
