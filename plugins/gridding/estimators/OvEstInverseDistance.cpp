/*
 * Estimates a node as a weighted mean of nearby samples, with weights that fall with distance.
 * SetParameter derives the anisotropy from the parameter, EstimateNode searches the neighbours and
 * settles the on-node case, and EstimateFromSamples does the averaging. The last can also be
 * called with a list of the caller's own, so it repeats the checks it depends on.
 */
#include "OvEstInverseDistance.h"

#include <cmath>
#include <limits>

OvEstInverseDistanceParam::OvEstInverseDistanceParam() = default;
OvEstInverseDistanceParam::OvEstInverseDistanceParam(const OvEstInverseDistanceParam& other) = default;
OvEstInverseDistanceParam::~OvEstInverseDistanceParam() = default;

bool OvEstInverseDistanceParam::IsValid() const
{
    return OvEstGridSearcherParam::IsValid() && std::isfinite(power) && std::isfinite(smoothing)
        && std::isfinite(anisotropyAngle) && anisotropyRatio >= 0.0 && std::isfinite(anisotropyRatio);
}

std::unique_ptr<OvEstimatorGridParam> OvEstInverseDistanceParam::Clone() const
{
    return std::make_unique<OvEstInverseDistanceParam>(*this);
}

OvEstInverseDistance::OvEstInverseDistance() = default;
// The anisotropy is copied because it is set only in SetParameter, which cloning does not call.
// The search buffer starts empty.
OvEstInverseDistance::OvEstInverseDistance(const OvEstInverseDistance& other)
    : OvEstGridSearcher(other), m_anisotropy(other.m_anisotropy)
{
}
OvEstInverseDistance::~OvEstInverseDistance() = default;

std::unique_ptr<OvEstimatorGrid> OvEstInverseDistance::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstInverseDistance(*this));
}

void OvEstInverseDistance::SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter)
{
    // The base class has to store the parameter first, since GetParameter is read next. A
    // parameter of another type resets the anisotropy to angle 0 and ratio 1.
    OvEstGridSearcher::SetParameter(std::move(parameter));
    if (const auto* param = dynamic_cast<const OvEstInverseDistanceParam*>(GetParameter()))
        m_anisotropy.Set(param->anisotropyAngle, 0.0, 0.0, param->anisotropyRatio, 1.0);
    else
        m_anisotropy.Set(0.0, 0.0, 0.0, 1.0, 1.0);
}

double OvEstInverseDistance::EstimateNode(double x, double y)
{
    if (!GetSampleList() || !SearchNeighbors(x, y, m_found, true) || m_found.empty())
        return TargetInvalidValue();
    if (IsOnNode(x, y, m_found.front()))
        return m_found.front().z;
    return EstimateFromSamples(m_found, x, y);
}

double OvEstInverseDistance::EstimateFromSamples(const std::vector<Ov3DPoint>& samples, double x, double y)
{
    const auto* param = dynamic_cast<const OvEstInverseDistanceParam*>(GetParameter());
    if (!param)
        return TargetInvalidValue();
    const double p = param->power, s = param->smoothing, t = param->samePointTolerance;
    const double blank = param->originalInvalidValue;
    double numerator = 0.0, denominator = 0.0;
    for (const Ov3DPoint& sample : samples) {
        // Blank samples add to neither sum; a list of nothing else leaves the denominator at 0 and
        // ends in the target's blank.
        if (std::fabs(sample.z - blank) < 1e-20)
            continue;
        // Only a sample within the tolerance distance is the node's value: the tolerance is
        // a length, whatever the power, the smoothing and the unit of the coordinates.
        const double dx = sample.x - x, dy = sample.y - y;
        if (dx * dx + dy * dy <= t * t)
            return sample.z;
        const double d2 = m_anisotropy.GetSquaredDistance(dx, dy, 0.0);
        // This is the inverse of the weight. The distance is already squared, so the power is
        // halved: distance 4 and power 3 give 16^1.5 = 64.
        const double w = (p == 2.0 ? d2 : std::pow(d2, p / 2.0)) + s;
        // A weight that overflows outweighs every other: the mean's limit is this sample.
        if (!(1.0 / w < std::numeric_limits<double>::infinity()))
            return sample.z;
        // With power 2 and no smoothing, z = 10 at distance 1 and z = 20 at distance 2 give (10 +
        // 5) / (1 + 0.25) = 12.
        numerator += sample.z / w;
        denominator += 1.0 / w;
    }
    if (denominator < -1e-15 || denominator > 1e-15)
        return numerator / denominator;
    return TargetInvalidValue();
}
