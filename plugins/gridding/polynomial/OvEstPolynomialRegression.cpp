/*
 * Fits one least-squares polynomial to the usable samples and evaluates it at the nodes.
 * SetSampleList does the whole fit and leaves its outcome in m_fitted, which EstimateNode reads.
 * The parameter has to be set before the samples, since without one SetSampleList returns with
 * nothing fitted.
 */
#include "OvEstPolynomialRegression.h"

#include <QCoreApplication>

#include <cmath>

OvEstPolynomialRegressionParam::OvEstPolynomialRegressionParam() : OvEstPolynomialParam(1, 1, 1, 0, true, 0.0) {}

bool OvEstPolynomialRegressionParam::IsValid() const
{
    // An X order of 2 with a total order of 1 fails.
    return OvEstPolynomialParam::IsValid() && maxTotalOrder >= maxXOrder && maxTotalOrder >= maxYOrder;
}

std::unique_ptr<OvEstimatorGridParam> OvEstPolynomialRegressionParam::Clone() const
{
    return std::make_unique<OvEstPolynomialRegressionParam>(*this);
}

OvEstPolynomialRegression::OvEstPolynomialRegression() = default;
OvEstPolynomialRegression::OvEstPolynomialRegression(const OvEstPolynomialRegression& other)
    : OvEstPolynomial(other), m_fitted(other.m_fitted)
{
}
OvEstPolynomialRegression::~OvEstPolynomialRegression() = default;

std::unique_ptr<OvEstimatorGrid> OvEstPolynomialRegression::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstPolynomialRegression(*this));
}

void OvEstPolynomialRegression::SetSampleList(const OvEstimatorSamples* samples)
{
    OvEstimatorGrid::SetSampleList(samples);
    ClearSearchIndex();
    // Cleared before the early returns, so that none of them leaves an earlier fit in use.
    m_fitted = false;
    const OvEstimatorGridParam* param = GetParameter();
    if (!param || !samples)
        return;
    std::vector<Ov3DPoint> usable;
    usable.reserve(samples->size());
    for (const OvEstimatorSample<Ov3DPoint>& s : *samples) {
        // One NaN or infinity would spoil the sums that the coefficients are solved from.
        const Ov3DPoint& p = s.point;
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)
            && !(std::fabs(p.z - param->originalInvalidValue) < 1e-20))
            usable.push_back(p);
    }
    // Fewer samples than terms cannot determine the coefficients: a plane's three terms need three
    // samples.
    if (usable.size() < GetMonomials().size())
        return;
    SetGlobalFrame(usable);
    // The solve runs only on equations that were built; if either fails, EstimateNode gives the
    // invalid value at every node.
    m_fitted = BuildNormalEquations(usable, 0.0, 0.0) && SolveCoefficients();
}

double OvEstPolynomialRegression::EstimateNode(double x, double y)
{
    const double z = m_fitted ? EvaluateDetermined(x, y) : TargetInvalidValue();
    // LastBlank is read after the evaluation, and only where there was one.
    if (m_fitted)
        NodeBlank(LastBlank());
    return z;
}

QString OvEstPolynomialRegression::OnLinesReason() const
{
    const auto* param = dynamic_cast<const OvEstPolynomialParam*>(GetParameter());
    const int order = param ? param->maxTotalOrder : 1;
    return QCoreApplication::translate("OvEstPolynomialRegression",
                                       "the samples lie %1 that the node is off: they determine the polynomial of "
                                       "order %2 along them, not across. Choose a lower order.")
        .arg(LinesText(order))
        .arg(order);
}

QString OvEstPolynomialRegression::BeyondReachWayOut() const
{
    return QCoreApplication::translate("OvEstPolynomialRegression",
                                       "Keep the grid within the samples, or choose a lower order.");
}
