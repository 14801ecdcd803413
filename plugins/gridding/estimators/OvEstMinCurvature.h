#pragma once

#include "OvEstimatorGrid.h"

class OvEstMinCurvatureParam : public OvEstimatorGridParam
{
public:
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;
};

// The minimum curvature entry. It has no interpolation: every node is blank, and a
// gridding run with it reports that the method is not available.
class OvEstMinCurvature : public OvEstimatorGrid
{
public:
    OvEstMinCurvature();
    ~OvEstMinCurvature() override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;

protected:
    OvEstMinCurvature(const OvEstMinCurvature& other);
    double EstimateNode(double x, double y) override;
};
