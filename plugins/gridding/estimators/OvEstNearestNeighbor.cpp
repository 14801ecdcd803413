/*
 * Answers a node with a single sample's z, leaving the choice of sample to the inherited search.
 * No found list is kept, and a search that answers false leaves the node blank.
 */
#include "OvEstNearestNeighbor.h"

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
    Ov3DPoint nearest;
    if (!GetSampleList() || !SearchNearest(x, y, nearest))
        return TargetInvalidValue();
    return nearest.z;
}
