#pragma once

// Coordinates compare equal within this tolerance.
namespace OvGeometry {
constexpr double kTolerance = 1e-20;
inline bool IsEqual(double a, double b)
{
    const double d = a - b;
    return d > -kTolerance && d < kTolerance;
}
} // namespace OvGeometry
