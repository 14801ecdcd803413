#include "OvEstNearestNeighbor.h"

#include <limits>

std::unique_ptr<OvEstimatorGridParam> OvEstNearestNeighborParam::Clone() const
{
    return std::make_unique<OvEstNearestNeighborParam>(*this);
}

OvEstNearestNeighbor::OvEstNearestNeighbor() = default;
OvEstNearestNeighbor::OvEstNearestNeighbor(const OvEstNearestNeighbor& other) : OvEstGridSearcher(other) {}
OvEstNearestNeighbor::~OvEstNearestNeighbor() = default;

std::unique_ptr<OvEstimatorGrid> OvEstNearestNeighbor::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstNearestNeighbor(*this));
}

double OvEstNearestNeighbor::EstimateNode(double x, double y)
{
    if (!GetSampleList() || !SearchNeighbors(x, y, m_found, true) || m_found.empty())
        return TargetInvalidValue();
    if (IsOnNode(x, y, m_found.front()))
        return m_found.front().z;
    double best = std::numeric_limits<double>::max();
    const Ov3DPoint* nearest = &m_found.front();
    for (const Ov3DPoint& p : m_found) {
        const double d2 = (p.y - y) * (p.y - y) + (p.x - x) * (p.x - x);
        if (d2 < best) {
            best = d2;
            nearest = &p;
        }
    }
    return nearest->z;
}
