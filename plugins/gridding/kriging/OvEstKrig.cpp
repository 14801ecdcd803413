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

void OvEstKrig::SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter)
{
    m_haveSet = false;
    OvEstGridSearcher::SetParameter(std::move(parameter));
}

void OvEstKrig::SetSampleList(const OvEstimatorSamples* samples)
{
    m_haveSet = false;
    OvEstGridSearcher::SetSampleList(samples);
}

double OvEstKrig::EstimateNode(double x, double y)
{
    return krige(x, y, nullptr);
}

double OvEstKrig::EstimateNodeWithDeviation(double x, double y, double& deviation)
{
    double variance = 0.0;
    const double z = krige(x, y, &variance);
    if (z == TargetInvalidValue())
        deviation = z;
    else
        deviation = std::sqrt(std::max(variance, 0.0));
    return z;
}

namespace {
bool samePoints(const std::vector<Ov3DPoint>& a, const std::vector<Ov3DPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z)
            return false;
    }
    return true;
}

bool before(const Ov3DPoint& a, const Ov3DPoint& b)
{
    if (a.x != b.x)
        return a.x < b.x;
    if (a.y != b.y)
        return a.y < b.y;
    return a.z < b.z;
}
} // namespace

double OvEstKrig::krige(double x, double y, double* variance)
{
    const double blank = TargetInvalidValue();
    if (variance)
        *variance = 0.0;
    const auto* param = dynamic_cast<const OvEstKrigParam*>(GetParameter());
    if (!param || !GetSampleList() || !SearchNeighbors(x, y, m_found, true) || m_found.empty())
        return blank;
    if (IsOnNode(x, y, m_found.front()))
        return m_found.front().z;
    if (!m_haveSet || !samePoints(m_found, m_matched)) {
        m_matched = m_found;
        std::sort(m_found.begin(), m_found.end(), before);
        if (!m_haveSet || !samePoints(m_found, m_set)) {
            m_set.swap(m_found);
            solveSet(*param);
            m_haveSet = true;
        }
    }
    if (!m_solved)
        return blank;

    nodeRhs(*param, x, y);
    double estimate = 0.0;
    for (int k = 0; k < m_size; ++k)
        estimate += m_dual[static_cast<size_t>(k)] * m_rhs[static_cast<size_t>(k)];
    if (variance) {
        // The weights themselves: the inverse applied to the right-hand side.
        const int n = static_cast<int>(m_set.size());
        double weighted = 0.0;
        for (int i = 0; i < m_size; ++i) {
            const double* row = m_inverse.data() + static_cast<size_t>(i) * m_size;
            double w = 0.0;
            for (int k = 0; k < m_size; ++k)
                w += row[k] * m_rhs[static_cast<size_t>(k)];
            if (m_drift > 0 || i < n)
                weighted += w * m_rhs[static_cast<size_t>(i)];
        }
        *variance = m_drift > 0 ? weighted : m_sill - weighted;
    }
    return m_drift > 0 ? estimate : m_mean + estimate;
}

void OvEstKrig::solveSet(const OvEstKrigParam& param)
{
    OvVarioVector& model = *param.GetVarioVector();
    const int n = static_cast<int>(m_set.size());
    const bool simple = param.krigType == OvEstKrigParam::eSimple;
    // Ordinary kriging's unbiasedness row, with the drift terms of universal kriging.
    m_drift = 0;
    if (!simple)
        m_drift = 1 + (param.driftType == OvEstKrigParam::eLinearDrift ? 2
                       : param.driftType == OvEstKrigParam::eQuadraticDrift ? 5 : 0);
    m_size = n + m_drift;
    m_sill = simple ? model.GetSill() : 0.0;
    m_mean = simple ? GetSearchIndex()->GetMeanZ() : 0.0;
    m_inverse.assign(static_cast<size_t>(m_size) * m_size, 0.0);
    m_dual.assign(static_cast<size_t>(m_size), 0.0);
    m_rhs.assign(static_cast<size_t>(m_size), 0.0);
    const int size = m_size;
    const auto at = [&](int r, int c) -> double& { return m_inverse[static_cast<size_t>(r) * size + c]; };

    // The diagonal holds gamma(0) = 0: a nugget acts between distinct samples only.
    for (int i = 0; i < n; ++i) {
        const Ov3DPoint& pi = m_set[static_cast<size_t>(i)];
        at(i, i) = m_sill;
        for (int j = i + 1; j < n; ++j) {
            const Ov3DPoint& pj = m_set[static_cast<size_t>(j)];
            const double g = model.GetValue(pj.x - pi.x, pj.y - pi.y, 0.0);
            at(i, j) = at(j, i) = simple ? m_sill - g : g;
        }
        m_dual[static_cast<size_t>(i)] = pi.z - m_mean;
    }
    if (m_drift > 0) {
        // Drift coordinates centred on the set and scaled by its extent keep the
        // system well conditioned.
        double sx = 0.0, sy = 0.0;
        for (const Ov3DPoint& p : m_set) {
            sx += p.x;
            sy += p.y;
        }
        m_centreX = sx / n;
        m_centreY = sy / n;
        m_extent = 0.0;
        for (const Ov3DPoint& p : m_set)
            m_extent = std::max(m_extent, std::hypot(p.x - m_centreX, p.y - m_centreY));
        if (!(m_extent > 0.0))
            m_extent = 1.0;
        for (int i = 0; i < n; ++i) {
            const double u = (m_set[static_cast<size_t>(i)].x - m_centreX) / m_extent;
            const double v = (m_set[static_cast<size_t>(i)].y - m_centreY) / m_extent;
            const double terms[6] = {1.0, u, v, u * u, u * v, v * v};
            for (int l = 0; l < m_drift; ++l)
                at(i, n + l) = at(n + l, i) = terms[l];
        }
    }
    m_solved = GaussJordanSolve(m_inverse.data(), size, m_dual.data()) == 1;
}

void OvEstKrig::nodeRhs(const OvEstKrigParam& param, double x, double y)
{
    OvVarioVector& model = *param.GetVarioVector();
    const int n = static_cast<int>(m_set.size());
    for (int i = 0; i < n; ++i) {
        const Ov3DPoint& p = m_set[static_cast<size_t>(i)];
        const double g = model.GetValue(x - p.x, y - p.y, 0.0);
        m_rhs[static_cast<size_t>(i)] = m_drift > 0 ? g : m_sill - g;
    }
    if (m_drift > 0) {
        const double u = (x - m_centreX) / m_extent;
        const double v = (y - m_centreY) / m_extent;
        const double terms[6] = {1.0, u, v, u * u, u * v, v * v};
        for (int l = 0; l < m_drift; ++l)
            m_rhs[static_cast<size_t>(n + l)] = terms[l];
    }
}
