/*
 * Implements arithmetic, comparison and archiving for a point that carries a value. Sums and
 * differences treat v as a fourth component, while the distance and the same-position test leave
 * it out and the ordering puts it first.
 */
#include "Ov4DPoint.h"

#include "OrveArchive.h"
#include "OvGeometry.h"

#include <cmath>

double Ov4DPoint::GetDistance(const Ov4DPoint& other) const
{
    return std::sqrt((other.x - x) * (other.x - x) + (other.y - y) * (other.y - y) + (other.z - z) * (other.z - z));
}

Ov4DPoint Ov4DPoint::operator+(const Ov4DPoint& other) const
{
    return Ov4DPoint(x + other.x, y + other.y, z + other.z, v + other.v);
}

Ov4DPoint Ov4DPoint::operator-(const Ov4DPoint& other) const
{
    return Ov4DPoint(x - other.x, y - other.y, z - other.z, v - other.v);
}

Ov4DPoint& Ov4DPoint::operator+=(const Ov4DPoint& other)
{
    x += other.x;
    y += other.y;
    z += other.z;
    v += other.v;
    return *this;
}

Ov4DPoint& Ov4DPoint::operator-=(const Ov4DPoint& other)
{
    x -= other.x;
    y -= other.y;
    z -= other.z;
    v -= other.v;
    return *this;
}

bool Ov4DPoint::operator<(const Ov4DPoint& other) const
{
    // The value decides first and the position only breaks ties, so (9, 9, 9, 1) sorts before (0,
    // 0, 0, 2).
    if (!OvGeometry::IsEqual(v, other.v))
        return v < other.v;
    if (!OvGeometry::IsEqual(x, other.x))
        return x < other.x;
    if (!OvGeometry::IsEqual(y, other.y))
        return y < other.y;
    return z < other.z;
}

bool Ov4DPoint::IsSameCoordination(const Ov4DPoint& other) const
{
    return OvGeometry::IsEqual(x, other.x) && OvGeometry::IsEqual(y, other.y) && OvGeometry::IsEqual(z, other.z);
}

bool Ov4DPoint::Serialize(OrveArchive& ar)
{
    // Both branches must name the fields in the same order, or stored points would come back with
    // their coordinates swapped.
    if (ar.IsStoring())
        ar << x << y << z << v;
    else
        ar >> x >> y >> z >> v;
    return ar.IsOk();
}
