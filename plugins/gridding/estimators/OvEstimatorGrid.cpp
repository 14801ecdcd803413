#include "OvEstimatorGrid.h"

OvEstimatorGrid::OvEstimatorGrid() = default;

OvEstimatorGrid::OvEstimatorGrid(const OvEstimatorGrid& other)
    : m_parameter(other.m_parameter ? other.m_parameter->Clone() : nullptr), m_samples(other.m_samples),
      m_stop(other.m_stop)
{
}

OvEstimatorGrid::~OvEstimatorGrid() = default;

double OvEstimatorGrid::Estimate(double x, double y)
{
    if (IsReady())
        return EstimateNode(x, y);
    return m_parameter ? m_parameter->targetInvalidValue : 0.0;
}

double OvEstimatorGrid::Estimate(double x, double y, double& deviation)
{
    if (IsReady())
        return EstimateNodeWithDeviation(x, y, deviation);
    deviation = TargetInvalidValue();
    return deviation;
}

double OvEstimatorGrid::EstimateNodeWithDeviation(double x, double y, double& deviation)
{
    deviation = TargetInvalidValue();
    return EstimateNode(x, y);
}

bool OvEstimatorGrid::IsReady() const
{
    return m_parameter && m_parameter->IsValid() && m_samples && !m_samples->empty();
}

void OvEstimatorGrid::SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter)
{
    m_parameter = std::move(parameter);
}

void OvEstimatorGrid::SetSampleList(const OvEstimatorSamples* samples)
{
    m_samples = samples;
}

double OvEstimatorGrid::TargetInvalidValue() const
{
    return m_parameter ? m_parameter->targetInvalidValue : 0.0;
}

quint64 OvEstimatorGrid::SystemBytes(size_t) const
{
    return 0;
}
