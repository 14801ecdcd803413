#pragma once

#include "OvEstGridSearcher.h"

class OvEstNearestNeighborParam : public OvEstGridSearcherParam
{
public:
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;
};

// Each node gets the z of the nearest searched sample; on a tie the one the search lists
// first. The searcher answers the nearest directly, blanking as the search does.
class OvEstNearestNeighbor : public OvEstGridSearcher
{
public:
    OvEstNearestNeighbor();
    ~OvEstNearestNeighbor() override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;
    bool HasSearchMinimum() const override { return false; }

protected:
    OvEstNearestNeighbor(const OvEstNearestNeighbor& other);
    double EstimateNode(double x, double y) override;
};
