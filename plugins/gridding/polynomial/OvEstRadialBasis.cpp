#include "OvEstRadialBasis.h"

#include "OvLinearSolvers.h"

#include <cmath>

OvEstRadialBasisParam::OvEstRadialBasisParam() = default;
OvEstRadialBasisParam::OvEstRadialBasisParam(const OvEstRadialBasisParam& other) = default;
OvEstRadialBasisParam::~OvEstRadialBasisParam() = default;

bool OvEstRadialBasisParam::IsValid() const
{
    return OvEstGridSearcherParam::IsValid() && r2Parameter >= 0.0 && std::isfinite(r2Parameter);
}

std::unique_ptr<OvEstimatorGridParam> OvEstRadialBasisParam::Clone() const
{
    return std::make_unique<OvEstRadialBasisParam>(*this);
}

double OvEstRadialBasisParam::BasisValue(double r) const
{
    const double d = r2Parameter * r2Parameter + r * r;
    switch (basisKind) {
    case eInverseMultiquadric: {
        const double s = std::sqrt(d);
        return s < 1e-10 ? 1e10 : 1.0 / s;
    }
    case eMultilog:
        return d < 1e-10 ? -10.0 : std::log10(d);
    case eMultiquadric:
        return std::sqrt(d);
    case eNaturalCubicSpline:
        return std::pow(d, 1.5);
    case eThinPlateSpline:
        return d < 1e-10 ? d * -10.0 : d * std::log10(d);
    default:
        return 0.0;
    }
}

OvEstRadialBasis::OvEstRadialBasis() = default;
OvEstRadialBasis::OvEstRadialBasis(const OvEstRadialBasis& other) : OvEstGridSearcher(other) {}
OvEstRadialBasis::~OvEstRadialBasis() = default;

std::unique_ptr<OvEstimatorGrid> OvEstRadialBasis::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstRadialBasis(*this));
}

double OvEstRadialBasis::basis(double dx, double dy)
{
    if (auto* param = dynamic_cast<OvEstRadialBasisParam*>(GetParameter()))
        return param->BasisValue(std::sqrt(param->anisotropy.GetSquaredDistance(dx, dy, 0.0)));
    const double r = std::sqrt(dx * dx + dy * dy);
    return r < 1e-10 ? 1e10 : 1.0 / r;
}

double OvEstRadialBasis::EstimateNode(double x, double y)
{
    if (!GetSampleList() || !SearchNeighbors(x, y, m_found, true) || m_found.empty())
        return TargetInvalidValue();
    if (IsOnNode(x, y, m_found.front()))
        return m_found.front().z;
    if (BuildSystem(m_found) && SolveSystem(m_found.size()))
        return EvaluateAt(x, y, m_found);
    return TargetInvalidValue();
}

bool OvEstRadialBasis::BuildSystem(const std::vector<Ov3DPoint>& samples)
{
    m_matrix.clear();
    m_weights.clear();
    if (samples.empty())
        return false;
    const size_t n = samples.size();
    m_matrix.assign(n * n, 0.0);
    m_weights.assign(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i; j < n; ++j) {
            const double b = basis(samples[j].x - samples[i].x, samples[j].y - samples[i].y);
            m_matrix[i * n + j] = m_matrix[j * n + i] = b;
        }
        m_weights[i] = samples[i].z;
    }
    return true;
}

bool OvEstRadialBasis::SolveSystem(size_t n)
{
    if (m_matrix.size() != n * n || m_weights.size() != n + 1)
        return false;
    return GaussJordanSolve(m_matrix.data(), static_cast<int>(n), m_weights.data()) == 1;
}

double OvEstRadialBasis::EvaluateAt(double x, double y, const std::vector<Ov3DPoint>& samples)
{
    if (m_weights.size() < samples.size())
        return TargetInvalidValue();
    double sum = 0.0;
    for (size_t k = 0; k < samples.size(); ++k)
        sum += m_weights[k] * basis(x - samples[k].x, y - samples[k].y);
    return sum;
}
