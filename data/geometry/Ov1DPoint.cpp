/*
 * Arithmetic, distance, ordering and archiving for a point with a single coordinate.
 */
#include "Ov1DPoint.h"

#include "OrveArchive.h"
#include "OvGeometry.h"

#include <cmath>

double Ov1DPoint::GetDistance(const Ov1DPoint& other) const
{
    return std::fabs(other.x - x);
}

Ov1DPoint Ov1DPoint::operator+(const Ov1DPoint& other) const
{
    return Ov1DPoint(x + other.x);
}

Ov1DPoint Ov1DPoint::operator-(const Ov1DPoint& other) const
{
    return Ov1DPoint(x - other.x);
}

Ov1DPoint& Ov1DPoint::operator+=(const Ov1DPoint& other)
{
    x += other.x;
    return *this;
}

Ov1DPoint& Ov1DPoint::operator-=(const Ov1DPoint& other)
{
    x -= other.x;
    return *this;
}

bool Ov1DPoint::operator<(const Ov1DPoint& other) const
{
    // The sole coordinate is also the last, so it compares exactly: 1.0 and 1.0000000001 are
    // ordered, with no tolerance.
    return x < other.x;
}

bool Ov1DPoint::Serialize(OrveArchive& ar)
{
    if (ar.IsStoring())
        ar << x;
    else
        ar >> x;
    return ar.IsOk();
}
