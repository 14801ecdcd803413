/*
 * Evaluates one variogram component: the anisotropy turns a separation into a length, range
 * divides it into h, and the formula picked by kind maps h to a value scaled by scale. GetValue
 * does not validate the parameters, so IsUsable belongs before it. A field added to the class must
 * also go into the copy constructor, the assignment and IsEqual.
 */
#include "OvVario.h"

#include <QCoreApplication>

#include <cmath>

OvVario::OvVario() = default;

OvVario::OvVario(const OvVario& other)
    : kind(other.kind), scale(other.scale), range(other.range), power(other.power), anisotropy(other.anisotropy)
{
}

OvVario& OvVario::operator=(const OvVario& other)
{
    if (this != &other) {
        kind = other.kind;
        scale = other.scale;
        range = other.range;
        power = other.power;
        anisotropy = other.anisotropy;
    }
    return *this;
}

OvVario::~OvVario() = default;

// Leaves power as it was, 3.0 on a new object; the Power kind needs that field set separately.
void OvVario::SetParameters(quint32 k, double s, double r, double angle1, double angle2, double angle3, double ratio1,
                            double ratio2)
{
    kind = k;
    scale = s;
    range = r;
    anisotropy.Set(angle1, angle2, angle3, ratio1, ratio2);
}

bool OvVario::IsEqual(const OvVario& other) const
{
    return scale == other.scale && range == other.range && power == other.power && kind == other.kind
        && anisotropy.IsEqual(other.anisotropy);
}

bool OvVario::IsUsable() const
{
    if (kind > eCubic || !std::isfinite(scale) || !std::isfinite(range) || !std::isfinite(power))
        return false;
    // The nugget's value does not depend on range, so any finite range will do for it.
    if (kind != eNugget && !(range > 0.0))
        return false;
    return kind != ePower || power > 0.0;
}

bool OvVario::IsBounded() const
{
    return kind != ePower && kind != eLinear && kind != eLogarithmic;
}

double OvVario::GetValue(double dx, double dy, double dz)
{
    const double d = std::sqrt(anisotropy.GetSquaredDistance(dx, dy, dz));
    const double h = d / range;
    const double c = scale;
    switch (kind) {
    case eNugget:
        return c;
    case eExponential:
        return c * (1.0 - std::exp(-h));
    case eGaussian:
        return c * (1.0 - std::exp(-h * h));
    case eQuadratic:
        return (h >= 1.0 || std::isnan(h)) ? c : c * (2.0 * h - h * h);
    case eRationalQuadratic:
        return c * h * h / (1.0 + h * h);
    case ePower:
        return c * std::pow(h, power);
    case eLinear:
        return c * h;
    case eWave:
        // sin(h) / h tends to 1 as h nears 0, so the value there is 0; the early return avoids 0 /
        // 0.
        return h < 1e-15 ? 0.0 : c * (1.0 - std::sin(h) / h);
    case eSpherical:
        // At h = 0.5 this gives 0.75 - 0.0625 = 0.6875 of the scale.
        return h > 1.0 ? c : c * (1.5 * h - 0.5 * h * h * h);
    case eLogarithmic:
        return (h < 1.0 || std::isnan(h)) ? 0.0 : c * std::log(h);
    case ePentaspherical: {
        if (h >= 1.0)
            return c;
        const double h2 = h * h;
        return c * h * (1.875 - 1.25 * h2 + 0.375 * h2 * h2);
    }
    case eCubic: {
        // At h = 1 the bracket below is 7 - 8.75 + 3.5 - 0.75 = 1, so the curve meets the scale
        // without a step.
        if (h >= 1.0)
            return c;
        const double h2 = h * h;
        return c * h2 * (7.0 - 8.75 * h + 3.5 * h2 * h - 0.75 * h2 * h2 * h);
    }
    default:
        return 0.0;
    }
}

QString OvVario::GetKindName(quint32 kind)
{
    // The order must follow EKind, since kind is the index.
    static const char* const names[] = {"Nugget",   "Exponential",       "Gaussian",  "Quadratic",
                                        "Rational Quadratic", "Power", "Linear", "Wave(Hole Effect)",
                                        "Spherical", "Logarithmic",      "Pentaspherical", "Cubic"};
    if (kind > eCubic)
        return QCoreApplication::translate("OvVario", "unknow");
    return QCoreApplication::translate("OvVario", names[kind]);
}
