#pragma once

#include "OvAnisotropy.h"
#include "OvEstGridSearcher.h"

// Radial basis functions of d = R2^2 + r^2, r the anisotropic distance.
class OvEstRadialBasisParam : public OvEstGridSearcherParam
{
public:
    enum EBasisKind { eInverseMultiquadric = 0, eMultilog = 1, eMultiquadric = 2, eNaturalCubicSpline = 3, eThinPlateSpline = 4 };

    OvEstRadialBasisParam();
    OvEstRadialBasisParam(const OvEstRadialBasisParam& other);
    ~OvEstRadialBasisParam() override;

    bool IsValid() const override;
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;
    double BasisValue(double r) const;

    qint32 basisKind = eInverseMultiquadric;
    double r2Parameter = 1.0;
    OvAnisotropy anisotropy;
};

// Exact interpolation of the searched samples by a weighted sum of basis functions
// centred on them, one system per node, no polynomial term.
class OvEstRadialBasis : public OvEstGridSearcher
{
public:
    OvEstRadialBasis();
    ~OvEstRadialBasis() override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;

    bool BuildSystem(const std::vector<Ov3DPoint>& samples);
    bool SolveSystem(size_t n);
    double EvaluateAt(double x, double y, const std::vector<Ov3DPoint>& samples);
    // The solved weights of the last system.
    const std::vector<double>& GetWeights() const { return m_weights; }

protected:
    OvEstRadialBasis(const OvEstRadialBasis& other);
    double EstimateNode(double x, double y) override;

private:
    double basis(double dx, double dy);

    std::vector<Ov3DPoint> m_found;
    std::vector<double> m_matrix;
    std::vector<double> m_weights;
};
