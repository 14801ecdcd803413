/*
 * Supplies a gridding method that can be configured, cloned and run like its siblings, while its
 * node hook ignores the position and answers the parameter's blank value.
 */
#include "OvEstMinCurvature.h"

std::unique_ptr<OvEstimatorGridParam> OvEstMinCurvatureParam::Clone() const
{
    return std::make_unique<OvEstMinCurvatureParam>(*this);
}

OvEstMinCurvature::OvEstMinCurvature() = default;
OvEstMinCurvature::OvEstMinCurvature(const OvEstMinCurvature& other) : OvEstimatorGrid(other) {}
OvEstMinCurvature::~OvEstMinCurvature() = default;

std::unique_ptr<OvEstimatorGrid> OvEstMinCurvature::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstMinCurvature(*this));
}

double OvEstMinCurvature::EstimateNode(double, double)
{
    return TargetInvalidValue();
}
