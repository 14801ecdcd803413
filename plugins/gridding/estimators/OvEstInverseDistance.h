#pragma once

#include "OvAnisotropy.h"
#include "OvEstGridSearcher.h"

// Inverse distance to a power. The anisotropy stretches distances across its angle by
// 1 / ratio before the power is taken.
class OvEstInverseDistanceParam : public OvEstGridSearcherParam
{
public:
    OvEstInverseDistanceParam();
    OvEstInverseDistanceParam(const OvEstInverseDistanceParam& other);
    ~OvEstInverseDistanceParam() override;

    bool IsValid() const override;
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;

    double power = 2.0;
    double smoothing = 0.0;
    double anisotropyRatio = 1.0;
    double anisotropyAngle = 0.0;
};

// Each node gets the mean of the searched samples' z weighted by 1 / (d^power + smoothing).
class OvEstInverseDistance : public OvEstGridSearcher
{
public:
    OvEstInverseDistance();
    ~OvEstInverseDistance() override;

    void SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter) override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;

    // The weighted mean of exactly these samples at (x, y); a sample within the same-point
    // tolerance distance of (x, y) gives its own z.
    virtual double EstimateFromSamples(const std::vector<Ov3DPoint>& samples, double x, double y);

protected:
    OvEstInverseDistance(const OvEstInverseDistance& other);
    double EstimateNode(double x, double y) override;

    std::vector<Ov3DPoint> m_found;

private:
    OvAnisotropy m_anisotropy;
};
