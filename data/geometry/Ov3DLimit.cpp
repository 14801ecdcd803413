/*
 * Keeps the smallest and largest coordinate on each axis. An extent starts in the inverted invalid
 * state and grows through ExpandLimit, while the queries that return bool check validity first and
 * leave their outputs untouched on failure. Validity is judged axis by axis, so an extent can be
 * valid in XY and not in space.
 */
#include "Ov3DLimit.h"

#include "OrveArchive.h"
#include "OvGeometry.h"
#include "OvSerializeHelpers.h"

#include <QDebug>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
// A comparison with NaN must not make an extent invalid, hence "not less than".
bool notBelow(double max, double min)
{
    return !(max < min);
}
} // namespace

Ov3DLimit::Ov3DLimit()
{
    SetLimitToIvalid();
}

Ov3DLimit::Ov3DLimit(const Ov3DLimit& other)
{
    // Goes through the checking overload, so copying an invalid extent is logged; operator= uses
    // the six-number form and stays silent.
    SetLimit(other);
}

Ov3DLimit::Ov3DLimit(double minX, double minY, double minZ, double maxX, double maxY, double maxZ)
{
    SetLimit(minX, minY, minZ, maxX, maxY, maxZ);
}

Ov3DLimit& Ov3DLimit::operator=(const Ov3DLimit& other)
{
    if (this != &other)
        SetLimit(other.m_minX, other.m_minY, other.m_minZ, other.m_maxX, other.m_maxY, other.m_maxZ);
    return *this;
}

void Ov3DLimit::SetLimit(double minX, double minY, double minZ, double maxX, double maxY, double maxZ)
{
    m_minX = minX;
    m_minY = minY;
    m_minZ = minZ;
    m_maxX = maxX;
    m_maxY = maxY;
    m_maxZ = maxZ;
}

void Ov3DLimit::SetLimit(const Ov3DLimit& other)
{
    // Only a message: the invalid bounds are still copied below, so a fresh extent can be passed
    // on as it is.
    if (!other.IsLimitValid())
        qDebug() << "Ov3DLimit::SetLimit(), Limit invalid.";
    SetLimit(other.m_minX, other.m_minY, other.m_minZ, other.m_maxX, other.m_maxY, other.m_maxZ);
}

void Ov3DLimit::SetLimitToIvalid()
{
    SetLimit(DBL_MAX, DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX);
}

bool Ov3DLimit::IsLimitValid() const
{
    return notBelow(m_maxX, m_minX) && notBelow(m_maxY, m_minY) && notBelow(m_maxZ, m_minZ);
}

bool Ov3DLimit::IsLimitXYValid() const
{
    return notBelow(m_maxX, m_minX) && notBelow(m_maxY, m_minY);
}

bool Ov3DLimit::IsLimitXZValid() const
{
    return notBelow(m_maxX, m_minX) && notBelow(m_maxZ, m_minZ);
}

bool Ov3DLimit::IsLimitYZValid() const
{
    return notBelow(m_maxY, m_minY) && notBelow(m_maxZ, m_minZ);
}

bool Ov3DLimit::GetLimit(double& minX, double& minY, double& minZ, double& maxX, double& maxY, double& maxZ) const
{
    if (!IsLimitValid())
        return false;
    minX = m_minX;
    minY = m_minY;
    minZ = m_minZ;
    maxX = m_maxX;
    maxY = m_maxY;
    maxZ = m_maxZ;
    return true;
}

bool Ov3DLimit::GetLimitMin(double& minX, double& minY, double& minZ) const
{
    if (!IsLimitValid())
        return false;
    minX = m_minX;
    minY = m_minY;
    minZ = m_minZ;
    return true;
}

bool Ov3DLimit::GetLimitMax(double& maxX, double& maxY, double& maxZ) const
{
    if (!IsLimitValid())
        return false;
    maxX = m_maxX;
    maxY = m_maxY;
    maxZ = m_maxZ;
    return true;
}

bool Ov3DLimit::GetCenter(double& x, double& y, double& z) const
{
    // The same test as IsLimitValid, NaN included, since a comparison with NaN is false here too.
    // In the initial state the centre would otherwise come out as 0, which looks like a real
    // position.
    if (m_minX > m_maxX || m_minY > m_maxY || m_minZ > m_maxZ)
        return false;
    x = GetCenterX();
    y = GetCenterY();
    z = GetCenterZ();
    return true;
}

double Ov3DLimit::GetCornLen() const
{
    if (!IsLimitValid())
        return 0.0;
    // The space diagonal: sides of 2, 3 and 6 give the root of 4 + 9 + 36, which is 7.
    return std::sqrt(GetWidth() * GetWidth() + GetHeight() * GetHeight() + GetDepth() * GetDepth());
}

// Both bounds of an axis shift together, so the size stays the same apart from rounding. The
// initial state stays invalid under ordinary shifts, because DBL_MAX + 10 rounds back to DBL_MAX.
void Ov3DLimit::MoveLimit(double dx, double dy, double dz)
{
    m_minX += dx;
    m_maxX += dx;
    m_minY += dy;
    m_maxY += dy;
    m_minZ += dz;
    m_maxZ += dz;
}

void Ov3DLimit::ExpandLimit(const Ov3DLimit& other)
{
    // An extent inverted on just one axis is skipped whole; merging its other axes would add a
    // region that holds no point.
    if (!other.IsLimitValid()) {
        qDebug() << "Ov3DLimit::ExpandLimit(), Limit invalid.";
        return;
    }
    m_minX = std::min(m_minX, other.m_minX);
    m_minY = std::min(m_minY, other.m_minY);
    m_minZ = std::min(m_minZ, other.m_minZ);
    m_maxX = std::max(m_maxX, other.m_maxX);
    m_maxY = std::max(m_maxY, other.m_maxY);
    m_maxZ = std::max(m_maxZ, other.m_maxZ);
}

void Ov3DLimit::ExpandLimit(double x, double y, double z)
{
    // The argument order matters: std::min and std::max return their first argument when the
    // second is NaN, so a NaN coordinate leaves the bound alone.
    m_minX = std::min(m_minX, x);
    m_minY = std::min(m_minY, y);
    m_minZ = std::min(m_minZ, z);
    m_maxX = std::max(m_maxX, x);
    m_maxY = std::max(m_maxY, y);
    m_maxZ = std::max(m_maxZ, z);
}

Ov3DLimit::ERangeWithMe Ov3DLimit::CheckRelation(const Ov3DLimit& o) const
{
    using OvGeometry::IsEqual;
    if (!IsLimitValid() || !o.IsLimitValid())
        return eInvalid;
    // Tested before containment, because equal extents would satisfy both containment tests. This
    // test uses the tolerance, the later ones compare exactly.
    if (IsEqual(m_minX, o.m_minX) && IsEqual(m_minY, o.m_minY) && IsEqual(m_minZ, o.m_minZ) && IsEqual(m_maxX, o.m_maxX)
        && IsEqual(m_maxY, o.m_maxY) && IsEqual(m_maxZ, o.m_maxZ))
        return eSame;
    // Shared faces still count as contained. A cube from 0 to 10 against one from 2 to 5 gives
    // eContainsOther, and the reverse call gives eInsideOther.
    if (m_maxX >= o.m_maxX && m_maxY >= o.m_maxY && m_maxZ >= o.m_maxZ && m_minX <= o.m_minX && m_minY <= o.m_minY
        && m_minZ <= o.m_minZ)
        return eContainsOther;
    if (m_maxX <= o.m_maxX && m_maxY <= o.m_maxY && m_maxZ <= o.m_maxZ && m_minX >= o.m_minX && m_minY >= o.m_minY
        && m_minZ >= o.m_minZ)
        return eInsideOther;
    if ((m_minX >= o.m_maxX && m_minY >= o.m_maxY && m_minZ >= o.m_maxZ)
        || (m_maxX <= o.m_minX && m_maxY <= o.m_minY && m_maxZ <= o.m_minZ))
        return eSeparate;
    return eIntersect;
}

bool Ov3DLimit::Serialize(OrveArchive& ar)
{
    if (!OvSerializeVersion(ar, "Ov3DLimit"))
        return false;
    if (ar.IsStoring()) {
        ar << m_minX << m_minY << m_minZ << m_maxX << m_maxY << m_maxZ;
        return ar.IsOk();
    }
    // Read into locals first, so an archive error leaves the present bounds unchanged. The order
    // must match the one stored above: three minima, then three maxima.
    double v[6];
    ar >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5];
    if (!ar.IsOk())
        return false;
    SetLimit(v[0], v[1], v[2], v[3], v[4], v[5]);
    return true;
}
