#pragma once

#include "OvEstGridSearcher.h"
#include "OvT2DMatrix.h"

#include <memory>
#include <mutex>

// Ordinary kriging with the fixed linear variogram gamma(d) = slope * d.
class OvEstKrigingParam : public OvEstGridSearcherParam
{
public:
    bool IsValid() const override;
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;

    double variogramSlope = 4.0;
};

// The second kriging estimator: its system is solved by LU decomposition; a singular
// system (a pivot of at most 1e-12 in the equilibrated matrix) blanks the node. A node
// whose neighbour list is that of the node before uses its decomposition again; with every
// sample used, the clones of a parallel run share the one decomposed system.
class OvEstKriging : public OvEstGridSearcher
{
public:
    OvEstKriging();
    ~OvEstKriging() override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;
    void SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter) override;
    void SetSampleList(const OvEstimatorSamples* samples) override;
    // With every sample used, the one system of them all; with a search, none.
    quint64 SystemBytes(size_t samples) const override;
    bool PrepareRun(const OvStepReport& report) override;

    // The bordered system of the points, built and decomposed on every core (report told how far
    // each has come); false for no points, a singular system or a run stopped on the way.
    bool BuildKrigingMatrix(const std::vector<Ov3DPoint>& points, OvT2DMatrix<double>& matrix,
                            std::vector<quint32>& index, const OvStepReport& report = OvStepReport()) const;
    // The estimate at (x, y) from the decomposed system; the target blank when the run was
    // stopped on the way.
    double EstimateFromSystem(double x, double y, const std::vector<Ov3DPoint>& points,
                              const OvT2DMatrix<double>& matrix, const std::vector<quint32>& index) const;

protected:
    OvEstKriging(const OvEstKriging& other);
    double EstimateNode(double x, double y) override;

private:
    // A neighbour list and its decomposed system.
    struct System
    {
        std::vector<Ov3DPoint> points;
        OvT2DMatrix<double> matrix;
        std::vector<quint32> index;
        bool decomposed = false;
    };
    // The system of every sample, shared by the clones of a run.
    struct Shared
    {
        std::mutex mutex;
        std::shared_ptr<const System> every;
    };

    double slope() const;
    // The system of the list in m_found.
    std::shared_ptr<const System> systemOf(const OvStepReport& report = OvStepReport());
    void forget();

    std::vector<Ov3DPoint> m_found;
    std::shared_ptr<const System> m_system;
    std::shared_ptr<System> m_own;
    std::shared_ptr<Shared> m_shared;
};
