#pragma once

#include "OvEstGridSearcher.h"

class OvEstMovingAverageParam : public OvEstGridSearcherParam
{
public:
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;
};

// Each node gets the plain mean of the searched samples' z.
class OvEstMovingAverage : public OvEstGridSearcher
{
public:
    OvEstMovingAverage();
    ~OvEstMovingAverage() override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;

protected:
    OvEstMovingAverage(const OvEstMovingAverage& other);
    double EstimateNode(double x, double y) override;

private:
    std::vector<Ov3DPoint> m_found;
};
