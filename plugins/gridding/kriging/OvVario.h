#pragma once

#include "OvAnisotropy.h"

#include <QString>

// One component of a variogram model: a kind, its scale (the sill; the slope for Linear,
// the variance for Nugget), its range, the exponent of the Power kind and an anisotropy
// applied to the separation before its length is taken.
class OvVario
{
public:
    enum EKind : quint32 {
        eNugget = 0,
        eExponential = 1,
        eGaussian = 2,
        eQuadratic = 3,
        eRationalQuadratic = 4,
        ePower = 5,
        eLinear = 6,
        eWave = 7,
        eSpherical = 8,
        eLogarithmic = 9,
        ePentaspherical = 10,
        eCubic = 11
    };

    OvVario();
    OvVario(const OvVario& other);
    OvVario& operator=(const OvVario& other);
    virtual ~OvVario();

    void SetParameters(quint32 kind, double scale, double range, double angle1, double angle2, double angle3,
                       double ratio1, double ratio2);
    double GetValue(double dx, double dy, double dz);
    virtual bool IsEqual(const OvVario& other) const;
    // Range above 0 (but for Nugget), a positive power for Power, finite numbers and a known kind.
    bool IsUsable() const;
    // The kind levels off at its scale (the Power, Linear and Logarithmic kinds do not).
    bool IsBounded() const;

    static QString GetKindName(quint32 kind);

    quint32 kind = eSpherical;
    double scale = 1.0;
    double range = 1.0;
    double power = 3.0;
    OvAnisotropy anisotropy;
};
