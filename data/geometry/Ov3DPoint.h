#pragma once

class OrveArchive;

// A point in space. Stored as 3 doubles in field order.
class Ov3DPoint
{
public:
    Ov3DPoint() = default;
    Ov3DPoint(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    double GetX() const { return x; }
    double GetY() const { return y; }
    double GetZ() const { return z; }
    void SetXYZ(double x_, double y_, double z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }

    double GetDistance(const Ov3DPoint& other) const;
    Ov3DPoint operator+(const Ov3DPoint& other) const;
    Ov3DPoint operator-(const Ov3DPoint& other) const;
    Ov3DPoint& operator+=(const Ov3DPoint& other);
    Ov3DPoint& operator-=(const Ov3DPoint& other);
    // Lexicographic; every coordinate but the last compares within the tolerance.
    bool operator<(const Ov3DPoint& other) const;

    // "Greater": the second coordinate is strictly greater; "Less": strictly less.
    static bool XGreater(const Ov3DPoint& a, const Ov3DPoint& b) { return b.x > a.x; }
    static bool XLess(const Ov3DPoint& a, const Ov3DPoint& b) { return b.x < a.x; }
    static bool YGreater(const Ov3DPoint& a, const Ov3DPoint& b) { return b.y > a.y; }
    static bool YLess(const Ov3DPoint& a, const Ov3DPoint& b) { return b.y < a.y; }
    static bool ZGreater(const Ov3DPoint& a, const Ov3DPoint& b) { return b.z > a.z; }
    static bool ZLess(const Ov3DPoint& a, const Ov3DPoint& b) { return b.z < a.z; }

    bool Serialize(OrveArchive& ar);

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
