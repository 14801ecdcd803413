#pragma once

#include "OvEstPolynomial.h"

// A polynomial of order 0 to 3 fitted around every node, samples weighted (1 - d / R)^power.
class OvEstLocalPolynomialParam : public OvEstPolynomialParam
{
public:
    OvEstLocalPolynomialParam();
    OvEstLocalPolynomialParam(int totalOrder, int xOrder, int yOrder, int thirdOrder);
    bool IsValid() const override;
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;
};

class OvEstLocalPolynomial : public OvEstPolynomial
{
public:
    OvEstLocalPolynomial();
    ~OvEstLocalPolynomial() override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;

    // The terms of a fit of the order in x and y alike: (order + 1)(order + 2) / 2.
    static size_t Terms(int order);
    // The fewest samples a fit of the order (in x and y alike) is given: three for each of its
    // terms. The run raises a smaller minimum of the search to it.
    static int LeastSamples(int order);

    // Why so many samples cannot make a fit of the order with so many terms (no more samples than
    // terms), then on a line of its own a lower order that they can make or, without one, another
    // method; empty when they can make it.
    static QString CannotFit(int order, size_t terms, quint64 samples);
    // The usable samples set cannot make the parameter's fit: why, as CannotFit says it.
    QString CannotEstimateReason() const override;
    QString OnLinesReason() const override;
    QString BeyondReachWayOut() const override;

    // The fit of exactly these samples around (x, y) evaluated there, or the target blank.
    double EstimateFromSamples(const std::vector<Ov3DPoint>& samples, double x, double y);

protected:
    OvEstLocalPolynomial(const OvEstLocalPolynomial& other);
    double EstimateNode(double x, double y) override;

private:
    std::vector<Ov3DPoint> m_found;
};
