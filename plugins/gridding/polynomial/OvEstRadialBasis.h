#pragma once

#include "OvAnisotropy.h"
#include "OvEstGridSearcher.h"
#include "OvT2DMatrix.h"

#include <memory>
#include <mutex>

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
    // With every sample used, the one system of them all; with a search, none.
    quint64 SystemBytes(size_t samples) const override;
    bool PrepareRun(const OvStepReport& report) override;
    void SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter) override;
    void SetSampleList(const OvEstimatorSamples* samples) override;

protected:
    OvEstRadialBasis(const OvEstRadialBasis& other);
    double EstimateNode(double x, double y) override;

private:
    // The weights of every sample, solved once (by LU decomposition on every core) and shared
    // by the clones of a run.
    struct Every
    {
        std::vector<Ov3DPoint> samples;
        std::vector<double> weights;
        bool solved = false;
    };
    struct Shared
    {
        std::mutex mutex;
        std::shared_ptr<const Every> every;
    };

    double basis(double dx, double dy);
    // The shared weights of the samples in m_found.
    std::shared_ptr<const Every> everySystem(const OvStepReport& report = OvStepReport());
    // Drops the weights solved for the samples and parameter before.
    void forget();
    double sumAt(double x, double y, const std::vector<Ov3DPoint>& samples, const std::vector<double>& weights);

    std::vector<Ov3DPoint> m_found;
    // A node's system: grown without zeroing, since its build writes every element.
    std::vector<double, OvUninitialisedAllocator<double>> m_matrix;
    std::vector<double> m_weights;
    std::shared_ptr<const Every> m_every;
    std::shared_ptr<Shared> m_shared;
};
