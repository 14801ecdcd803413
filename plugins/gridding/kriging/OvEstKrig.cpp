#include "OvEstKrig.h"

#include "OvLinearSolvers.h"

#include <algorithm>
#include <cmath>

OvEstKrigParam::OvEstKrigParam() : m_model(std::make_unique<OvVarioVector>())
{
    auto linear = std::make_unique<OvVario>();
    linear->kind = OvVario::eLinear;
    m_model->Append(std::move(linear));
}

OvEstKrigParam::OvEstKrigParam(const OvEstKrigParam& other)
    : OvEstGridSearcherParam(other), krigType(other.krigType), driftType(other.driftType),
      createStdDevGrid(other.createStdDevGrid), stdDevGridName(other.stdDevGridName),
      m_model(other.m_model ? std::make_unique<OvVarioVector>(*other.m_model) : nullptr)
{
}

OvEstKrigParam::~OvEstKrigParam() = default;

bool OvEstKrigParam::IsValid() const
{
    if (!OvEstGridSearcherParam::IsValid() || !m_model || !m_model->HasComponents() || !m_model->IsUsable())
        return false;
    if (krigType != eSimple && krigType != eOrdinary)
        return false;
    if (driftType < eNoDrift || driftType > eQuadraticDrift)
        return false;
    if (krigType == eSimple && !m_model->IsBounded())
        return false;
    return !createStdDevGrid || !stdDevGridName.isEmpty();
}

std::unique_ptr<OvEstimatorGridParam> OvEstKrigParam::Clone() const
{
    return std::make_unique<OvEstKrigParam>(*this);
}

void OvEstKrigParam::SetVarioVector(std::unique_ptr<OvVarioVector> model)
{
    m_model = std::move(model);
}

OvEstKrig::OvEstKrig() = default;
OvEstKrig::OvEstKrig(const OvEstKrig& other) : OvEstGridSearcher(other) {}
OvEstKrig::~OvEstKrig() = default;

std::unique_ptr<OvEstimatorGrid> OvEstKrig::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstKrig(*this));
}

QString OvEstKrig::GetDeviationGridName() const
{
    const auto* param = dynamic_cast<const OvEstKrigParam*>(GetParameter());
    return param && param->createStdDevGrid ? param->stdDevGridName : QString();
}

double OvEstKrig::EstimateNode(double x, double y)
{
    double variance;
    return krige(x, y, variance);
}

double OvEstKrig::EstimateNodeWithDeviation(double x, double y, double& deviation)
{
    double variance = 0.0;
    const double z = krige(x, y, variance);
    if (z == TargetInvalidValue())
        deviation = z;
    else
        deviation = std::sqrt(std::max(variance, 0.0));
    return z;
}

double OvEstKrig::krige(double x, double y, double& variance)
{
    const double blank = TargetInvalidValue();
    variance = 0.0;
    const auto* param = dynamic_cast<const OvEstKrigParam*>(GetParameter());
    if (!param || !GetSampleList() || !SearchNeighbors(x, y, m_found, true) || m_found.empty())
        return blank;
    if (IsOnNode(x, y, m_found.front()))
        return m_found.front().z;
    OvVarioVector& model = *param->GetVarioVector();
    const int n = static_cast<int>(m_found.size());
    const bool simple = param->krigType == OvEstKrigParam::eSimple;
    // Drift terms of ordinary kriging, in coordinates centred on the node and scaled by
    // the farthest neighbour so the system stays well conditioned.
    int drift = 0;
    if (!simple)
        drift = 1 + (param->driftType == OvEstKrigParam::eLinearDrift ? 2
                     : param->driftType == OvEstKrigParam::eQuadraticDrift ? 5 : 0);
    const int size = n + drift;
    m_matrix.assign(static_cast<size_t>(size) * size, 0.0);
    m_rhs.assign(static_cast<size_t>(size), 0.0);
    const auto at = [&](int r, int c) -> double& { return m_matrix[static_cast<size_t>(r) * size + c]; };
    const double sill = simple ? model.GetSill() : 0.0;

    // The diagonal holds gamma(0) = 0: a nugget acts between distinct samples only.
    for (int i = 0; i < n; ++i) {
        const Ov3DPoint& pi = m_found[static_cast<size_t>(i)];
        at(i, i) = simple ? sill : 0.0;
        for (int j = i + 1; j < n; ++j) {
            const Ov3DPoint& pj = m_found[static_cast<size_t>(j)];
            const double g = model.GetValue(pj.x - pi.x, pj.y - pi.y, 0.0);
            at(i, j) = at(j, i) = simple ? sill - g : g;
        }
        const double g0 = model.GetValue(x - pi.x, y - pi.y, 0.0);
        m_rhs[static_cast<size_t>(i)] = simple ? sill - g0 : g0;
    }
    if (drift > 0) {
        double scale = 0.0;
        for (const Ov3DPoint& p : m_found)
            scale = std::max(scale, std::hypot(p.x - x, p.y - y));
        for (int i = 0; i < n; ++i) {
            const double u = (m_found[static_cast<size_t>(i)].x - x) / scale;
            const double v = (m_found[static_cast<size_t>(i)].y - y) / scale;
            const double terms[6] = {1.0, u, v, u * u, u * v, v * v};
            for (int l = 0; l < drift; ++l)
                at(i, n + l) = at(n + l, i) = terms[l];
        }
        // At the node itself every drift term but the constant is 0.
        m_rhs[static_cast<size_t>(n)] = 1.0;
    }
    m_rhsCopy = m_rhs;
    if (GaussJordanSolve(m_matrix.data(), size, m_rhs.data()) != 1)
        return blank;

    double estimate = 0.0, weighted = 0.0;
    const double mean = simple ? GetSearchIndex()->GetMeanZ() : 0.0;
    for (int k = 0; k < n; ++k) {
        const double w = m_rhs[static_cast<size_t>(k)];
        estimate += w * (m_found[static_cast<size_t>(k)].z - mean);
        weighted += w * m_rhsCopy[static_cast<size_t>(k)];
    }
    if (simple) {
        variance = sill - weighted;
        return mean + estimate;
    }
    variance = weighted + (drift > 0 ? m_rhs[static_cast<size_t>(n)] : 0.0);
    return estimate;
}
