#include "OvEstLocalPolynomial.h"

#include <cmath>

OvEstLocalPolynomialParam::OvEstLocalPolynomialParam() : OvEstPolynomialParam(3, 3, 3, 0, false, 2.0) {}

OvEstLocalPolynomialParam::OvEstLocalPolynomialParam(int totalOrder, int xOrder, int yOrder, int thirdOrder)
    : OvEstPolynomialParam(totalOrder, xOrder, yOrder, thirdOrder, false, 2.0)
{
}

bool OvEstLocalPolynomialParam::IsValid() const
{
    const auto inRange = [](int order) { return order >= 0 && order <= 3; };
    return OvEstimatorGridParam::IsValid() && inRange(maxTotalOrder) && inRange(maxXOrder) && inRange(maxYOrder)
        && std::isfinite(power);
}

std::unique_ptr<OvEstimatorGridParam> OvEstLocalPolynomialParam::Clone() const
{
    return std::make_unique<OvEstLocalPolynomialParam>(*this);
}

OvEstLocalPolynomial::OvEstLocalPolynomial() = default;
OvEstLocalPolynomial::OvEstLocalPolynomial(const OvEstLocalPolynomial& other) : OvEstPolynomial(other) {}
OvEstLocalPolynomial::~OvEstLocalPolynomial() = default;

std::unique_ptr<OvEstimatorGrid> OvEstLocalPolynomial::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstLocalPolynomial(*this));
}

int OvEstLocalPolynomial::LeastSamples(int order)
{
    return int(LocalFitLeast(size_t((order + 1) * (order + 2) / 2)));
}

double OvEstLocalPolynomial::EstimateNode(double x, double y)
{
    if (!GetSampleList() || !SearchNeighbors(x, y, m_found, true) || m_found.empty())
        return TargetInvalidValue();
    if (IsOnNode(x, y, m_found.front()))
        return m_found.front().z;
    return EstimateFromSamples(m_found, x, y);
}

double OvEstLocalPolynomial::EstimateFromSamples(const std::vector<Ov3DPoint>& samples, double x, double y)
{
    if (BuildNormalEquations(samples, x, y) && SolveCoefficients())
        return Evaluate(x, y);
    return TargetInvalidValue();
}
