/*
 * Measures separations in a rotated and stretched frame, through a 3x3 matrix built from three
 * angles and two ratios. Set and copying leave the matrix stale, and the next GetSquaredDistance
 * rebuilds it. A change made after that has to go through Set, as writing a field directly does
 * not mark the matrix stale.
 */
#include "OvAnisotropy.h"

#include <algorithm>
#include <cmath>

namespace {
// The degree-to-radian factor as the stored settings were made with.
constexpr double kDegToRad = 0.0174532925;
}

OvAnisotropy::OvAnisotropy() = default;

OvAnisotropy::OvAnisotropy(const OvAnisotropy& other)
    : angle1(other.angle1), angle2(other.angle2), angle3(other.angle3), ratio1(other.ratio1), ratio2(other.ratio2)
{
}

OvAnisotropy& OvAnisotropy::operator=(const OvAnisotropy& other)
{
    if (this != &other)
        Set(other.angle1, other.angle2, other.angle3, other.ratio1, other.ratio2);
    return *this;
}

OvAnisotropy::~OvAnisotropy() = default;

void OvAnisotropy::Set(double a1, double a2, double a3, double r1, double r2)
{
    angle1 = a1;
    angle2 = a2;
    angle3 = a3;
    ratio1 = r1;
    ratio2 = r2;
    m_stale = true;
}

bool OvAnisotropy::IsEqual(const OvAnisotropy& other) const
{
    return angle1 == other.angle1 && angle2 == other.angle2 && angle3 == other.angle3 && ratio1 == other.ratio1
        && ratio2 == other.ratio2;
}

double OvAnisotropy::GetSquaredDistance(double dx, double dy, double dz)
{
    // The first call writes the matrix, so one call has to come before threads share the object.
    if (m_stale)
        UpdateMatrix();
    if (!m_anisotropic)
        return dx * dx + dy * dy + dz * dz;
    return rotatedSquaredLength(dx, dy, dz);
}

double OvAnisotropy::rotatedSquaredLength(double dx, double dy, double dz) const
{
    double sum = 0.0;
    for (int row = 0; row < 3; ++row) {
        const double* m = m_matrix + 3 * row;
        const double v = m[1] * dy + m[0] * dx + m[2] * dz;
        sum += v * v;
    }
    return sum;
}

void OvAnisotropy::UpdateMatrix()
{
    const double a = angle1 * kDegToRad;
    // With the sign turned, a positive angle 2 tilts the principal direction towards +z:
    // m_matrix[2] becomes sin(angle2).
    const double b = -angle2 * kDegToRad;
    const double t = angle3 * kDegToRad;
    // A ratio that is not a number counts as the smallest one, like one of 1e-15 or less.
    const double f1 = 1.0 / (ratio1 > 1e-15 ? ratio1 : 1e-15);
    // With all angles 0, a ratio1 of 0.5 gives f1 = 2: a dy of 3 counts as 6, squared 36.
    const double f2 = 1.0 / (ratio2 > 1e-15 ? ratio2 : 1e-15);
    const double ca = std::cos(a), sa = std::sin(a);
    const double cb = std::cos(b), sb = std::sin(b);
    const double ct = std::cos(t), st = std::sin(t);
    m_matrix[0] = cb * ca;
    m_matrix[1] = cb * sa;
    m_matrix[2] = -sb;
    m_matrix[3] = f1 * (ca * sb * st - sa * ct);
    m_matrix[4] = f1 * (sa * sb * st + ca * ct);
    m_matrix[5] = f1 * cb * st;
    m_matrix[6] = f2 * (ca * sb * ct + sa * st);
    m_matrix[7] = f2 * (sa * sb * ct - ca * st);
    m_matrix[8] = f2 * cb * ct;
    m_stale = false;
    // Ratios of 1 keep the unit axes at length 1 whatever the angles, so the plain sum of squares
    // serves; rounding above 1e-15 merely takes the matrix path to practically the same length.
    m_anisotropic = std::fabs(rotatedSquaredLength(1, 0, 0) - 1.0) > 1e-15
        || std::fabs(rotatedSquaredLength(0, 1, 0) - 1.0) > 1e-15
        || std::fabs(rotatedSquaredLength(0, 0, 1) - 1.0) > 1e-15;
}
