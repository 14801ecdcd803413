#pragma once

#include "OvEstGridSearcher.h"
#include "OvVarioVector.h"

// Kriging with a variogram model. Ordinary kriging (type 1) may add a linear or
// quadratic drift (universal kriging); simple kriging (type 0) works on residuals from
// the samples' mean with the covariance sill - gamma, so it needs a bounded model.
// With the deviation grid set, the kriging standard deviation of every node is handed
// over as a second surface under its own name.
class OvEstKrigParam : public OvEstGridSearcherParam
{
public:
    enum EKrigType { eSimple = 0, eOrdinary = 1 };
    enum EDriftType { eNoDrift = 0, eLinearDrift = 1, eQuadraticDrift = 2 };

    OvEstKrigParam();
    OvEstKrigParam(const OvEstKrigParam& other);
    ~OvEstKrigParam() override;

    // The search's rules, a model of usable components (range above 0 but for Nugget,
    // Power with a positive exponent), a known krig and drift type, a bounded model for
    // simple kriging and a name for the deviation grid when one is asked for.
    bool IsValid() const override;
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;

    // Takes ownership of the model, replacing the one held.
    void SetVarioVector(std::unique_ptr<OvVarioVector> model);
    OvVarioVector* GetVarioVector() const { return m_model.get(); }

    qint32 krigType = eOrdinary;
    qint32 driftType = eNoDrift;
    bool createStdDevGrid = false;
    QString stdDevGridName;

private:
    std::unique_ptr<OvVarioVector> m_model;
};

class OvEstKrig : public OvEstGridSearcher
{
public:
    OvEstKrig();
    ~OvEstKrig() override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;
    QString GetDeviationGridName() const override;

protected:
    OvEstKrig(const OvEstKrig& other);
    double EstimateNode(double x, double y) override;
    double EstimateNodeWithDeviation(double x, double y, double& deviation) override;

private:
    // The estimate at (x, y), or the target blank; variance gets the kriging variance.
    double krige(double x, double y, double& variance);

    std::vector<Ov3DPoint> m_found;
    std::vector<double> m_matrix;
    std::vector<double> m_rhs;
    std::vector<double> m_rhsCopy;
};
