/*
 * Adds, subtracts, orders and archives points that carry a list of attribute values. Ordering and
 * sameness look at coordinates only and share OvGeometry::IsEqual. Serialize runs in both
 * directions, and loading must follow the stored order: x, y, z, value count, values.
 */
#include "OvNDPoint.h"

#include "OrveArchive.h"
#include "OvGeometry.h"

#include <cmath>

double OvNDPoint::GetDistance(const OvNDPoint& other) const
{
    return std::sqrt((other.x - x) * (other.x - x) + (other.y - y) * (other.y - y) + (other.z - z) * (other.z - z));
}

OvNDPoint OvNDPoint::operator+(const OvNDPoint& other) const
{
    return OvNDPoint(x + other.x, y + other.y, z + other.z, values);
}

OvNDPoint OvNDPoint::operator-(const OvNDPoint& other) const
{
    return OvNDPoint(x - other.x, y - other.y, z - other.z, values);
}

OvNDPoint& OvNDPoint::operator+=(const OvNDPoint& other)
{
    x += other.x;
    y += other.y;
    z += other.z;
    // With 2 values here and 3 in other, the coordinates still move and both values stay.
    if (values.size() == other.values.size()) {
        for (size_t i = 0; i < values.size(); ++i)
            values[i] += other.values[i];
    }
    return *this;
}

OvNDPoint& OvNDPoint::operator-=(const OvNDPoint& other)
{
    x -= other.x;
    y -= other.y;
    z -= other.z;
    if (values.size() == other.values.size()) {
        for (size_t i = 0; i < values.size(); ++i)
            values[i] -= other.values[i];
    }
    return *this;
}

// The first of x and y that IsEqual tells apart decides; otherwise z is compared directly, without
// IsEqual.
bool OvNDPoint::operator<(const OvNDPoint& other) const
{
    if (!OvGeometry::IsEqual(x, other.x))
        return x < other.x;
    if (!OvGeometry::IsEqual(y, other.y))
        return y < other.y;
    return z < other.z;
}

bool OvNDPoint::IsSameCoordination(const OvNDPoint& other) const
{
    return OvGeometry::IsEqual(x, other.x) && OvGeometry::IsEqual(y, other.y) && OvGeometry::IsEqual(z, other.z);
}

bool OvNDPoint::Serialize(OrveArchive& ar)
{
    if (ar.IsStoring()) {
        ar << x << y << z << static_cast<quint64>(values.size());
        for (double v : values)
            ar << v;
        return ar.IsOk();
    }
    ar >> x >> y >> z;
    quint64 count = 0;
    if (!ar.ReadCount(count, 8))
        return false;
    // Values load into a local vector, so a failed read leaves the old ones in place, though x, y
    // and z were already read into.
    std::vector<double> read(count, 0.0);
    if (count > 0)
        ar.ReadFromFile(read.data(), count * 8);
    if (!ar.IsOk())
        return false;
    values.swap(read);
    return true;
}
