/*
 * Estimates a node in two tiers, a local quadratic first and smoothed inverse distance second.
 * EstimateNode searches into m_found, takes a coincident sample's z at once, and otherwise hands a
 * distance-sorted, trimmed copy to a local polynomial made on first use. When that answers the
 * blank value, EstimateFromSamples starts again from the whole of m_found and trims it to its own
 * count. Both tiers trim through nearest, which overwrites m_subset.
 */
#include "OvEstModifiedShepard.h"

#include "OvEstLocalPolynomial.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool OvEstModifiedShepardParam::IsValid() const
{
    return OvEstInverseDistanceParam::IsValid() && smoothingFactor >= 0.0 && std::isfinite(smoothingFactor)
        && quadraticNeighbors >= 3 && weightingNeighbors >= 3;
}

std::unique_ptr<OvEstimatorGridParam> OvEstModifiedShepardParam::Clone() const
{
    return std::make_unique<OvEstModifiedShepardParam>(*this);
}

OvEstModifiedShepard::OvEstModifiedShepard() = default;
// The local polynomial is made again, lazily, by each copy.
OvEstModifiedShepard::OvEstModifiedShepard(const OvEstModifiedShepard& other) : OvEstInverseDistance(other) {}
OvEstModifiedShepard::~OvEstModifiedShepard() = default;

std::unique_ptr<OvEstimatorGrid> OvEstModifiedShepard::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstModifiedShepard(*this));
}

const std::vector<Ov3DPoint>& OvEstModifiedShepard::nearest(const std::vector<Ov3DPoint>& samples, double x,
                                                            double y, size_t count)
{
    // Works on a copy so the caller's order survives for the fallback. The returned reference
    // holds only until the next call, which refills m_subset.
    m_subset = samples;
    const auto closer = [x, y](const Ov3DPoint& a, const Ov3DPoint& b) {
        return (a.x - x) * (a.x - x) + (a.y - y) * (a.y - y) < (b.x - x) * (b.x - x) + (b.y - y) * (b.y - y);
    };
    // Squared distances order the same as distances. Being stable, the sort keeps samples at equal
    // distance in the order given, so the cut below is repeatable.
    std::stable_sort(m_subset.begin(), m_subset.end(), closer);
    if (m_subset.size() > count)
        m_subset.resize(count);
    return m_subset;
}

double OvEstModifiedShepard::EstimateNode(double x, double y)
{
    const auto* param = dynamic_cast<const OvEstModifiedShepardParam*>(GetParameter());
    if (!param || !GetSampleList() || !SearchNeighbors(x, y, m_found, true) || m_found.empty())
        return TargetInvalidValue();
    if (IsOnNode(x, y, m_found.front()))
        return m_found.front().z;
    if (!m_localPolynomial) {
        auto lpParam = std::make_unique<OvEstLocalPolynomialParam>(2, 2, 2, 0);
        // Sharing the blank value is what lets the caller recognise a failed fit by comparing the
        // result with its own parameter's blank.
        lpParam->targetInvalidValue = param->targetInvalidValue;
        lpParam->originalInvalidValue = param->originalInvalidValue;
        m_localPolynomial = std::make_unique<OvEstLocalPolynomial>();
        m_localPolynomial->SetParameter(std::move(lpParam));
        // A quadratic surface, or inverse distance where the samples cannot make one.
        m_localPolynomial->SetWholeFitOnly(true);
    }
    const double r = m_localPolynomial->EstimateFromSamples(nearest(m_found, x, y, param->quadraticNeighbors), x, y);
    if (std::fabs(r - param->targetInvalidValue) < 1e-15)
        return EstimateFromSamples(m_found, x, y);
    return r;
}

double OvEstModifiedShepard::EstimateFromSamples(const std::vector<Ov3DPoint>& samples, double x, double y)
{
    const auto* param = dynamic_cast<const OvEstModifiedShepardParam*>(GetParameter());
    if (!param)
        return OvEstInverseDistance::EstimateFromSamples(samples, x, y);
    // The inverse-distance fallback over the nearest weighting neighbours, smoothed by the smoothing factor.
    const std::vector<Ov3DPoint> weighted = nearest(samples, x, y, param->weightingNeighbors);
    const double t = param->samePointTolerance, blank = param->originalInvalidValue;
    double numerator = 0.0, denominator = 0.0;
    for (const Ov3DPoint& s : weighted) {
        if (std::fabs(s.z - blank) < 1e-20)
            continue;
        const double d2 = (s.y - y) * (s.y - y) + (s.x - x) * (s.x - x);
        if (d2 <= t * t)
            return s.z;
        // Raising the squared distance to half the power gives distance to the power without a
        // square root: d2 = 4 with power 3 gives 8, and a smoothing factor of 2 makes w 10.
        const double w = (param->power == 2.0 ? d2 : std::pow(d2, param->power / 2.0)) + param->smoothingFactor;
        // A w of zero, or one so small that its inverse overflows, would turn the sums into
        // infinity or NaN, so that sample's z is the answer.
        if (!(1.0 / w < std::numeric_limits<double>::infinity()))
            return s.z;
        numerator += s.z / w;
        denominator += 1.0 / w;
    }
    // The sum stays zero when every sample was skipped as blank, and dividing would then give NaN.
    if (denominator < -1e-15 || denominator > 1e-15)
        return numerator / denominator;
    return TargetInvalidValue();
}
