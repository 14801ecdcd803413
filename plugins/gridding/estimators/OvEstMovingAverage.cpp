/*
 * Averages the samples a search finds around a node, unless the first one found lies on the node,
 * whose z then wins outright. The found list is work storage refilled per node, so clones start
 * with an empty one.
 */
#include "OvEstMovingAverage.h"

std::unique_ptr<OvEstimatorGridParam> OvEstMovingAverageParam::Clone() const
{
    return std::make_unique<OvEstMovingAverageParam>(*this);
}

OvEstMovingAverage::OvEstMovingAverage() = default;
OvEstMovingAverage::OvEstMovingAverage(const OvEstMovingAverage& other) : OvEstGridSearcher(other) {}
OvEstMovingAverage::~OvEstMovingAverage() = default;

std::unique_ptr<OvEstimatorGrid> OvEstMovingAverage::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstMovingAverage(*this));
}

double OvEstMovingAverage::EstimateNode(double x, double y)
{
    if (!GetSampleList() || !SearchNeighbors(x, y, m_found, true) || m_found.empty())
        return TargetInvalidValue();
    if (IsOnNode(x, y, m_found.front()))
        return m_found.front().z;
    const double n = static_cast<double>(m_found.size());
    double sum = 0.0;
    // Dividing before adding keeps the running sum within the samples' magnitude: 2, 4 and 9 add
    // up as 0.67 + 1.33 + 3 = 5.
    for (const Ov3DPoint& p : m_found)
        sum += p.z / n;
    return sum;
}
