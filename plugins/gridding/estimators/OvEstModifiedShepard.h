#pragma once

#include "OvEstInverseDistance.h"

class OvEstLocalPolynomial;

// Modified Shepard's method: a local quadratic fitted to the nearest "quadratic
// neighbours" of the searched samples (weights (1 - d / R)^2), and where that fit
// fails, inverse distance over the nearest "weighting neighbours" with the smoothing
// factor as its smoothing.
class OvEstModifiedShepardParam : public OvEstInverseDistanceParam
{
public:
    bool IsValid() const override;
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;

    double smoothingFactor = 0.0;
    quint32 quadraticNeighbors = 3;
    quint32 weightingNeighbors = 3;
};

class OvEstModifiedShepard : public OvEstInverseDistance
{
public:
    OvEstModifiedShepard();
    ~OvEstModifiedShepard() override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;

    double EstimateFromSamples(const std::vector<Ov3DPoint>& samples, double x, double y) override;

protected:
    OvEstModifiedShepard(const OvEstModifiedShepard& other);
    double EstimateNode(double x, double y) override;

private:
    // The first count samples nearest (x, y), nearest first.
    const std::vector<Ov3DPoint>& nearest(const std::vector<Ov3DPoint>& samples, double x, double y, size_t count);

    std::unique_ptr<OvEstLocalPolynomial> m_localPolynomial;
    std::vector<Ov3DPoint> m_subset;
};
