#pragma once

class OrveArchive;

// A point in the plane. Stored as 2 doubles in field order.
class Ov2DPoint
{
public:
    Ov2DPoint() = default;
    Ov2DPoint(double x_, double y_) : x(x_), y(y_) {}

    double GetX() const { return x; }
    double GetY() const { return y; }
    void SetXY(double x_, double y_)
    {
        x = x_;
        y = y_;
    }

    double GetDistance(const Ov2DPoint& other) const;
    Ov2DPoint operator+(const Ov2DPoint& other) const;
    Ov2DPoint operator-(const Ov2DPoint& other) const;
    Ov2DPoint& operator+=(const Ov2DPoint& other);
    Ov2DPoint& operator-=(const Ov2DPoint& other);
    // Lexicographic; every coordinate but the last compares within the tolerance.
    bool operator<(const Ov2DPoint& other) const;

    // "Greater": the second coordinate is strictly greater; "Less": strictly less.
    static bool XGreater(const Ov2DPoint& a, const Ov2DPoint& b) { return b.x > a.x; }
    static bool XLess(const Ov2DPoint& a, const Ov2DPoint& b) { return b.x < a.x; }
    static bool YGreater(const Ov2DPoint& a, const Ov2DPoint& b) { return b.y > a.y; }
    static bool YLess(const Ov2DPoint& a, const Ov2DPoint& b) { return b.y < a.y; }

    bool Serialize(OrveArchive& ar);

    double x = 0.0;
    double y = 0.0;
};
