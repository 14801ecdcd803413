#pragma once

class OrveArchive;

// A point in space with a value at it. Stored as 4 doubles in field order.
class Ov4DPoint
{
public:
    Ov4DPoint() = default;
    Ov4DPoint(double x_, double y_, double z_, double v_) : x(x_), y(y_), z(z_), v(v_) {}

    double GetX() const { return x; }
    double GetY() const { return y; }
    double GetZ() const { return z; }
    double GetV() const { return v; }
    void SetData(double x_, double y_, double z_, double v_)
    {
        x = x_;
        y = y_;
        z = z_;
        v = v_;
    }

    double GetDistance(const Ov4DPoint& other) const;
    Ov4DPoint operator+(const Ov4DPoint& other) const;
    Ov4DPoint operator-(const Ov4DPoint& other) const;
    Ov4DPoint& operator+=(const Ov4DPoint& other);
    Ov4DPoint& operator-=(const Ov4DPoint& other);
    // Lexicographic; every coordinate but the last compares within the tolerance.
    bool operator<(const Ov4DPoint& other) const;
    // x, y and z equal within the tolerance; v is ignored.
    bool IsSameCoordination(const Ov4DPoint& other) const;

    // "Greater": the second coordinate is strictly greater; "Less": strictly less.
    static bool XGreater(const Ov4DPoint& a, const Ov4DPoint& b) { return b.x > a.x; }
    static bool XLess(const Ov4DPoint& a, const Ov4DPoint& b) { return b.x < a.x; }
    static bool YGreater(const Ov4DPoint& a, const Ov4DPoint& b) { return b.y > a.y; }
    static bool YLess(const Ov4DPoint& a, const Ov4DPoint& b) { return b.y < a.y; }
    static bool ZGreater(const Ov4DPoint& a, const Ov4DPoint& b) { return b.z > a.z; }
    static bool ZLess(const Ov4DPoint& a, const Ov4DPoint& b) { return b.z < a.z; }
    static bool VGreater(const Ov4DPoint& a, const Ov4DPoint& b) { return b.v > a.v; }
    static bool VLess(const Ov4DPoint& a, const Ov4DPoint& b) { return b.v < a.v; }

    bool Serialize(OrveArchive& ar);

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double v = 0.0;
};
