#include "OvEstPolynomialRegression.h"

#include <QCoreApplication>

#include <cmath>

OvEstPolynomialRegressionParam::OvEstPolynomialRegressionParam() : OvEstPolynomialParam(1, 1, 1, 0, true, 0.0) {}

bool OvEstPolynomialRegressionParam::IsValid() const
{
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
    m_fitted = false;
    const OvEstimatorGridParam* param = GetParameter();
    if (!param || !samples)
        return;
    std::vector<Ov3DPoint> usable;
    usable.reserve(samples->size());
    for (const OvEstimatorSample<Ov3DPoint>& s : *samples) {
        const Ov3DPoint& p = s.point;
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)
            && !(std::fabs(p.z - param->originalInvalidValue) < 1e-20))
            usable.push_back(p);
    }
    if (usable.size() < GetMonomials().size())
        return;
    SetGlobalFrame(usable);
    m_fitted = BuildNormalEquations(usable, 0.0, 0.0) && SolveCoefficients();
}

double OvEstPolynomialRegression::EstimateNode(double x, double y)
{
    if (m_fitted)
        return Evaluate(x, y);
    if (Undetermined())
        NodeUndetermined();
    return TargetInvalidValue();
}

QString OvEstPolynomialRegression::UndeterminedNodesReason(quint64 nodes) const
{
    return QCoreApplication::translate("OvEstPolynomialRegression",
                                       "%1 left blank: the samples lie too nearly on a line (or on two, for a "
                                       "quadratic or a cubic) to determine the polynomial. Choose a lower order.")
        .arg(NodesText(nodes));
}
