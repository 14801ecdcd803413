#pragma once

#include "OvEstPolynomial.h"

// A trend surface over all samples: by default a plane.
class OvEstPolynomialRegressionParam : public OvEstPolynomialParam
{
public:
    OvEstPolynomialRegressionParam();
    // The polynomial's rules and a total order at least the X and Y orders.
    bool IsValid() const override;
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;
};

// One least-squares fit of the chosen terms over every usable sample, made when the
// samples arrive and evaluated at every node. Nothing is searched.
class OvEstPolynomialRegression : public OvEstPolynomial
{
public:
    OvEstPolynomialRegression();
    ~OvEstPolynomialRegression() override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;

    void SetSampleList(const OvEstimatorSamples* samples) override;
    QString OnLinesReason() const override;
    QString BeyondReachWayOut() const override;

protected:
    OvEstPolynomialRegression(const OvEstPolynomialRegression& other);
    double EstimateNode(double x, double y) override;

private:
    bool m_fitted = false;
};
