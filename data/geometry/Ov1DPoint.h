#pragma once

class OrveArchive;

// A point on one axis. Stored as 1 doubles in field order.
class Ov1DPoint
{
public:
    Ov1DPoint() = default;
    Ov1DPoint(double x_) : x(x_) {}

    double GetX() const { return x; }
    void SetX(double x_)
    {
        x = x_;
    }

    double GetDistance(const Ov1DPoint& other) const;
    Ov1DPoint operator+(const Ov1DPoint& other) const;
    Ov1DPoint operator-(const Ov1DPoint& other) const;
    Ov1DPoint& operator+=(const Ov1DPoint& other);
    Ov1DPoint& operator-=(const Ov1DPoint& other);
    // Lexicographic; every coordinate but the last compares within the tolerance.
    bool operator<(const Ov1DPoint& other) const;

    // "Greater": the second coordinate is strictly greater; "Less": strictly less.
    static bool XGreater(const Ov1DPoint& a, const Ov1DPoint& b) { return b.x > a.x; }
    static bool XLess(const Ov1DPoint& a, const Ov1DPoint& b) { return b.x < a.x; }

    bool Serialize(OrveArchive& ar);

    double x = 0.0;
};
