/*
 * Gives a grid node one statistic of the samples around it, taken from their z values or from
 * their distances to the node. EstimateNode checks the parameter, collects the neighbours in
 * m_found and hands them to MetricOf, which works on whatever list it gets. MetricOf computes the
 * shared figures first, and its switch then picks or finishes the one asked for. Where there is no
 * answer, the target's blank value is returned.
 */
#include "OvEstDataMetrics.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

// The usual median of sorted values.
double medianOf(const std::vector<double>& s)
{
    const size_t n = s.size();
    // Needs at least one value; MetricOf returns before this for an empty list. For 1, 3, 5, 9 the
    // result is (3 + 5) / 2 = 4.
    return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) * 0.5;
}
} // namespace

std::unique_ptr<OvEstimatorGridParam> OvEstDataMetricsParam::Clone() const
{
    return std::make_unique<OvEstDataMetricsParam>(*this);
}

OvEstDataMetrics::OvEstDataMetrics() = default;
// m_found is not copied: it is scratch space refilled by each search, and every clone has its own.
OvEstDataMetrics::OvEstDataMetrics(const OvEstDataMetrics& other) : OvEstGridSearcher(other) {}
OvEstDataMetrics::~OvEstDataMetrics() = default;

std::unique_ptr<OvEstimatorGrid> OvEstDataMetrics::Clone() const
{
    // The copy constructor is protected, so make_unique could not call it.
    return std::unique_ptr<OvEstimatorGrid>(new OvEstDataMetrics(*this));
}

double OvEstDataMetrics::EstimateNode(double x, double y)
{
    const auto* param = dynamic_cast<const OvEstDataMetricsParam*>(GetParameter());
    if (!param || !GetSampleList() || param->metric < eMinimum || param->metric > eOffsetDistance)
        return TargetInvalidValue();
    // A failed search leaves the node blank even for eCount; a count of 0 needs a search that
    // succeeds and finds nothing.
    if (!SearchNeighbors(x, y, m_found, false))
        return TargetInvalidValue();
    return MetricOf(param->metric, m_found, x, y);
}

double OvEstDataMetrics::MetricOf(int metric, const std::vector<Ov3DPoint>& samples, double x, double y) const
{
    const double blank = TargetInvalidValue();
    const size_t n = samples.size();
    if (metric < eMinimum || metric > eOffsetDistance)
        return blank;
    if (n == 0)
        return metric == eCount ? 0.0 : blank;
    const double count = static_cast<double>(n);

    std::vector<double> z(n), d(n);
    for (size_t i = 0; i < n; ++i) {
        z[i] = samples[i].z;
        // Plain distance in the xy plane; z plays no part.
        d[i] = std::hypot(x - samples[i].x, y - samples[i].y);
    }
    std::vector<double> s = z;
    std::sort(s.begin(), s.end());
    // Quartiles are actual samples, picked by a truncated index without interpolation: 10 samples
    // use positions 2 and 7, a single sample uses position 0 for both.
    const double lower = s[n * 25 / 100], upper = s[n * 75 / 100];
    double sum = 0.0;
    for (double v : z)
        sum += v;
    const double mean = sum / count;
    double squares = 0.0;
    for (double v : z)
        squares += (v - mean) * (v - mean);
    // Divides by n, not n - 1, so one sample has variance 0. For 2, 4, 6 it is 8 / 3.
    const double variance = squares / count;

    switch (metric) {
    case eMinimum:
        return s.front();
    case eLowerQuartile:
        return lower;
    case eMedian:
        return medianOf(s);
    case eUpperQuartile:
        return upper;
    case eMaximum:
        return s.back();
    case eRange:
        return s.back() - s.front();
    case eMidrange:
        return (s.back() + s.front()) * 0.5;
    case eInterquartileRange:
        return upper - lower;
    case eMean:
        return mean;
    case eVariance:
        return variance;
    case eStandardDeviation:
        return std::sqrt(variance);
    case eCoefVariation:
        // A mean of practically zero gives 0 instead of a huge quotient. Otherwise the result
        // takes the sign of the mean.
        return std::fabs(mean) < 1e-15 ? 0.0 : std::sqrt(variance) / mean;
    case eSum:
        return sum;
    case eMedianAbsoluteDeviation: {
        // For z of 1, 2, 3, 10 the median is 2.5, the sorted deviations are 0.5, 0.5, 1.5, 7.5,
        // and the result is 1.
        const double median = medianOf(s);
        std::vector<double> deviations(n);
        for (size_t i = 0; i < n; ++i)
            deviations[i] = std::fabs(z[i] - median);
        std::sort(deviations.begin(), deviations.end());
        return medianOf(deviations);
    }
    case eRootMeanSquare: {
        double rms = 0.0;
        for (double v : z)
            rms += v * v / count;
        return std::sqrt(rms);
    }
    case eCount:
        return count;
    case eApproximateDensity: {
        // Samples per area of the circle reaching the farthest one; no area, no density.
        const double farthest = *std::max_element(d.begin(), d.end());
        return farthest > 0.0 ? count / (kPi * farthest * farthest) : blank;
    }
    case eDistanceToNearest:
        return *std::min_element(d.begin(), d.end());
    case eDistanceToFarthest:
        return *std::max_element(d.begin(), d.end());
    case eMedianDistance: {
        std::vector<double> sorted = d;
        std::sort(sorted.begin(), sorted.end());
        return medianOf(sorted);
    }
    case eAverageDistance: {
        double average = 0.0;
        for (double v : d)
            average += v / count;
        return average;
    }
    case eOffsetDistance: {
        double cx = 0.0, cy = 0.0;
        for (const Ov3DPoint& p : samples) {
            cx += p.x / count;
            cy += p.y / count;
        }
        // Distance from the node to the samples' centre: samples at (0, 0) and (4, 0) seen from
        // (2, 3) give 3.
        return std::hypot(x - cx, y - cy);
    }
    default:
        return blank;
    }
}
