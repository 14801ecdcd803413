/*
 * Componentwise arithmetic, Euclidean distance, ordering and archiving for a point in space.
 */
#include "Ov3DPoint.h"

#include "OrveArchive.h"
#include "OvGeometry.h"

#include <cmath>

double Ov3DPoint::GetDistance(const Ov3DPoint& other) const
{
    return std::sqrt((other.x - x) * (other.x - x) + (other.y - y) * (other.y - y) + (other.z - z) * (other.z - z));
}

Ov3DPoint Ov3DPoint::operator+(const Ov3DPoint& other) const
{
    return Ov3DPoint(x + other.x, y + other.y, z + other.z);
}

Ov3DPoint Ov3DPoint::operator-(const Ov3DPoint& other) const
{
    return Ov3DPoint(x - other.x, y - other.y, z - other.z);
}

Ov3DPoint& Ov3DPoint::operator+=(const Ov3DPoint& other)
{
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
}

Ov3DPoint& Ov3DPoint::operator-=(const Ov3DPoint& other)
{
    x -= other.x;
    y -= other.y;
    z -= other.z;
    return *this;
}

bool Ov3DPoint::operator<(const Ov3DPoint& other) const
{
    // Each later axis is looked at only when the earlier ones agree within the tolerance: (1, 2,
    // 9) comes before (1, 3, 0), as y already decides.
    if (!OvGeometry::IsEqual(x, other.x))
        return x < other.x;
    if (!OvGeometry::IsEqual(y, other.y))
        return y < other.y;
    return z < other.z;
}

bool Ov3DPoint::Serialize(OrveArchive& ar)
{
    // Loads straight into the fields, so a false result gives no promise that the old coordinates
    // survive.
    if (ar.IsStoring())
        ar << x << y << z;
    else
        ar >> x >> y >> z;
    return ar.IsOk();
}
