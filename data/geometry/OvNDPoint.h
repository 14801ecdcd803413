#pragma once

#include <vector>

class OrveArchive;

// A point in space with any number of attribute values.
class OvNDPoint
{
public:
    OvNDPoint() = default;
    OvNDPoint(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    OvNDPoint(double x_, double y_, double z_, const std::vector<double>& values_)
        : x(x_), y(y_), z(z_), values(values_)
    {
    }
    virtual ~OvNDPoint() = default;
    OvNDPoint(const OvNDPoint&) = default;
    OvNDPoint& operator=(const OvNDPoint&) = default;
    OvNDPoint(OvNDPoint&&) = default;
    OvNDPoint& operator=(OvNDPoint&&) = default;

    double GetX() const { return x; }
    double GetY() const { return y; }
    double GetZ() const { return z; }
    void SetXYZ(double x_, double y_, double z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }

    // Distance in space; attribute values take no part.
    double GetDistance(const OvNDPoint& other) const;
    // Combine x, y and z; the result carries the left operand's values.
    OvNDPoint operator+(const OvNDPoint& other) const;
    OvNDPoint operator-(const OvNDPoint& other) const;
    // Values are combined element by element only when both hold the same number.
    OvNDPoint& operator+=(const OvNDPoint& other);
    OvNDPoint& operator-=(const OvNDPoint& other);
    bool operator<(const OvNDPoint& other) const;
    bool IsSameCoordination(const OvNDPoint& other) const;

    static bool XGreater(const OvNDPoint& a, const OvNDPoint& b) { return b.x > a.x; }
    static bool XLess(const OvNDPoint& a, const OvNDPoint& b) { return b.x < a.x; }
    static bool YGreater(const OvNDPoint& a, const OvNDPoint& b) { return b.y > a.y; }
    static bool YLess(const OvNDPoint& a, const OvNDPoint& b) { return b.y < a.y; }
    static bool ZGreater(const OvNDPoint& a, const OvNDPoint& b) { return b.z > a.z; }
    static bool ZLess(const OvNDPoint& a, const OvNDPoint& b) { return b.z < a.z; }

    virtual bool Serialize(OrveArchive& ar);

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::vector<double> values;
};
