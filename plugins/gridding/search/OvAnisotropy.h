#pragma once

// Turns a separation vector into an anisotropic length: the principal direction
// (angle 1 counter-clockwise from +x, tilted by angle 2, rolled by angle 3, in degrees)
// keeps its length, the two other axes are stretched by 1/ratio 1 and 1/ratio 2.
// The matrix is rebuilt lazily, so one object serves one thread at a time.
class OvAnisotropy
{
public:
    OvAnisotropy();
    OvAnisotropy(const OvAnisotropy& other);
    OvAnisotropy& operator=(const OvAnisotropy& other);
    virtual ~OvAnisotropy();

    void Set(double angle1, double angle2, double angle3, double ratio1, double ratio2);
    virtual bool IsEqual(const OvAnisotropy& other) const;
    double GetSquaredDistance(double dx, double dy, double dz);

    double angle1 = 0.0;
    double angle2 = 0.0;
    double angle3 = 0.0;
    double ratio1 = 1.0;
    double ratio2 = 1.0;

private:
    void UpdateMatrix();
    double rotatedSquaredLength(double dx, double dy, double dz) const;

    bool m_stale = true;
    bool m_anisotropic = false;
    double m_matrix[9] = {};
};
