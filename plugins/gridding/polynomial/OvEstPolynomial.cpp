#include "OvEstPolynomial.h"

#include "OvLinearSolvers.h"
#include "OvSearchIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

OvEstPolynomialParam::OvEstPolynomialParam() = default;

OvEstPolynomialParam::OvEstPolynomialParam(int totalOrder, int xOrder, int yOrder, int third, bool global, double p)
    : maxTotalOrder(totalOrder), maxXOrder(xOrder), maxYOrder(yOrder), thirdOrder(third), globalFit(global), power(p)
{
}

OvEstPolynomialParam::OvEstPolynomialParam(const OvEstPolynomialParam& other) = default;
OvEstPolynomialParam::~OvEstPolynomialParam() = default;

bool OvEstPolynomialParam::IsValid() const
{
    return OvEstGridSearcherParam::IsValid() && maxTotalOrder >= 0 && maxXOrder >= 0 && maxYOrder >= 0
        && std::isfinite(power);
}

std::unique_ptr<OvEstimatorGridParam> OvEstPolynomialParam::Clone() const
{
    return std::make_unique<OvEstPolynomialParam>(*this);
}

OvEstPolynomial::OvEstPolynomial() = default;
OvEstPolynomial::OvEstPolynomial(const OvEstPolynomial& other) = default;
OvEstPolynomial::~OvEstPolynomial() = default;

std::unique_ptr<OvEstimatorGrid> OvEstPolynomial::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstPolynomial(*this));
}

void OvEstPolynomial::SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter)
{
    OvEstGridSearcher::SetParameter(std::move(parameter));
    BuildMonomials();
    auto* param = dynamic_cast<OvEstPolynomialParam*>(GetParameter());
    if (param && param->globalFit)
        param->minDataAll = std::max<quint64>(param->minDataAll, m_terms.size());
    // A local fit of barely more samples than terms passes through them and swings far between
    // them: it takes three for each term, whatever the search was given.
    RaiseSearchFloor();
}

quint64 OvEstPolynomial::SearchFloor(quint64 usable) const
{
    const auto* param = dynamic_cast<const OvEstPolynomialParam*>(GetParameter());
    if (!param || param->globalFit || m_terms.empty())
        return 0;
    return LocalFitFloor(m_terms.size(), usable);
}

quint64 OvEstPolynomial::ModelTerms() const
{
    return m_terms.size();
}

quint64 OvEstPolynomial::LocalFitLeast(size_t terms)
{
    return 3 * quint64(terms);
}

quint64 OvEstPolynomial::LocalFitFloor(size_t terms, quint64 usable)
{
    // Fewer usable samples than the least in all: a fit of every one of them, as long as they
    // outnumber the terms, so that a plane through a handful of samples is still drawn.
    return std::min(LocalFitLeast(terms), std::max<quint64>(quint64(terms) + 1, usable));
}

void OvEstPolynomial::BuildMonomials()
{
    m_terms.clear();
    const auto* param = dynamic_cast<const OvEstPolynomialParam*>(GetParameter());
    if (!param)
        return;
    // Orders beyond what a fit could use would only make huge term lists.
    const int total = std::min(param->maxTotalOrder, 64);
    for (int d = 0; d <= total; ++d) {
        for (int i = 0; i <= param->thirdOrder && i <= d; ++i) {
            for (int j = 0; j <= param->maxYOrder && i + j <= d; ++j) {
                const int e = d - i - j;
                if (e >= 0 && e <= param->maxXOrder)
                    m_terms.emplace_back(e, j, i);
            }
        }
    }
}

double OvEstPolynomial::IntPower(double v, int n)
{
    double result = 1.0, base = v;
    for (unsigned int bits = static_cast<unsigned int>(std::abs(n)); bits; bits >>= 1) {
        if (bits & 1u)
            result *= base;
        base *= base;
    }
    return n < 0 ? 1.0 / result : result;
}

double OvEstPolynomial::MonomialValue(size_t k, double x, double y) const
{
    if (k >= m_terms.size() || m_terms[k].e < 0 || m_terms[k].j < 0)
        return 0.0;
    return IntPower(x, m_terms[k].e) * IntPower(y, m_terms[k].j);
}

void OvEstPolynomial::SetGlobalFrame(const std::vector<Ov3DPoint>& samples)
{
    m_globalFrame = false;
    if (samples.empty())
        return;
    double x0 = samples.front().x, x1 = x0, y0 = samples.front().y, y1 = y0;
    for (const Ov3DPoint& p : samples) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    m_centreX = (x0 + x1) / 2;
    m_centreY = (y0 + y1) / 2;
    m_scale = std::max(std::hypot(x1 - x0, y1 - y0) / 2, 1e-20);
    m_globalFrame = true;
}

bool OvEstPolynomial::computeMeans(const std::vector<Ov3DPoint>& samples)
{
    std::fill(m_termMeans.begin(), m_termMeans.end(), 0.0);
    m_zMean = 0.0;
    if (samples.empty())
        return false;
    for (const Ov3DPoint& p : samples) {
        for (size_t k = 0; k < m_n; ++k)
            m_termMeans[k] += MonomialValue(k + 1, u(p.x), v(p.y));
        m_zMean += p.z;
    }
    const double count = static_cast<double>(samples.size());
    for (double& m : m_termMeans)
        m /= count;
    m_zMean /= count;
    // Once more over what is left: samples that share a term's value (a survey line's y) leave it
    // exactly 0 once centred, not rounding's constant, which would pass for a term of its own.
    std::vector<double> left(m_n, 0.0);
    for (const Ov3DPoint& p : samples) {
        for (size_t k = 0; k < m_n; ++k)
            left[k] += MonomialValue(k + 1, u(p.x), v(p.y)) - m_termMeans[k];
    }
    for (size_t k = 0; k < m_n; ++k)
        m_termMeans[k] += left[k] / count;
    return true;
}

bool OvEstPolynomial::BuildNormalEquations(const std::vector<Ov3DPoint>& samples, double x, double y)
{
    m_fitted = false;
    m_blank = BlankNode::eNone;
    if (m_terms.empty())
        return false;
    const auto* param = dynamic_cast<const OvEstPolynomialParam*>(GetParameter());
    const bool global = param && param->globalFit;
    const double power = param ? param->power : 0.0;
    m_n = m_terms.size() - 1;
    m_termMeans.assign(m_n, 0.0);
    m_coefficients.assign(m_n + 1, 0.0);

    double farthest = 0.0;
    for (const Ov3DPoint& p : samples)
        farthest = std::max(farthest, std::hypot(p.x - x, p.y - y));
    farthest = std::max(farthest, 1e-20);
    if (!(global && m_globalFrame)) {
        m_centreX = x;
        m_centreY = y;
        m_scale = farthest;
    }
    if (!computeMeans(samples))
        return false;

    std::vector<double> t(m_n);
    // Every sample is a row of the reflections; a local fit's few are kept too, each by the root of
    // its weight, for its node's swing.
    m_roots.clear();
    m_design.clear();
    m_fitSamples = samples.size();
    if (!global) {
        m_roots.reserve(samples.size());
        m_design.reserve(samples.size() * m_n);
    }
    m_reflected.Begin(int(m_n));
    m_weightSum = 0.0;
    size_t done = 0;
    for (const Ov3DPoint& p : samples) {
        // A fit of every sample of a large set takes a while: a run no longer wanted stops here.
        if (++done % 4096 == 0 && IsStopped())
            return false;
        double root = 1.0;
        if (!global && std::fabs(power) > 1e-5)
            root = std::sqrt(std::pow(1.0 - std::hypot(x - p.x, y - p.y) / farthest, power));
        for (size_t k = 0; k < m_n; ++k)
            t[k] = root * (MonomialValue(k + 1, u(p.x), v(p.y)) - m_termMeans[k]);
        m_reflected.AddRow(t.data(), root * (p.z - m_zMean));
        m_weightSum += root * root;
        if (!global) {
            m_roots.push_back(root);
            m_design.insert(m_design.end(), t.begin(), t.end());
        }
    }
    return true;
}

bool OvEstPolynomial::SolveCoefficients()
{
    // A term of order d moves at most d times as far as its point in the frame, where every sample
    // lies within a unit of the centre.
    const OvSearchIndex* index = GetSearchIndex();
    const double slack = OvLeastSquaresQR::PositionSlack(index ? index->PositionDigit() : 0.0) / m_scale;
    m_slack.resize(m_n);
    for (size_t k = 0; k < m_n; ++k)
        m_slack[k] = slack * double(m_terms[k + 1].e + m_terms[k + 1].j);
    if (m_coefficients.empty() ||
        !m_reflected.Finish(OvLeastSquaresQR::RoundingShare(m_centreX, m_centreY, m_scale), m_slack.data(),
                            std::sqrt(m_weightSum)) ||
        !m_reflected.Solve(m_coefficients.data())) {
        m_fitted = false;
        return false;
    }
    double constant = m_zMean;
    for (size_t k = m_n; k-- > 0;) {
        constant -= m_termMeans[k] * m_coefficients[k];
        m_coefficients[k + 1] = m_coefficients[k];
    }
    m_coefficients[0] = constant;
    m_fitted = true;
    return true;
}

double OvEstPolynomial::EvaluateDetermined(double x, double y)
{
    m_blank = BlankNode::eNone;
    if (!m_fitted)
        return Evaluate(x, y);
    m_pointTerms.resize(m_n);
    m_pointSolved.resize(m_n);
    for (size_t k = 0; k < m_n; ++k)
        m_pointTerms[k] = MonomialValue(k + 1, u(x), v(y)) - m_termMeans[k];
    double swing = std::numeric_limits<double>::infinity(), leverage = 0.0;
    if (!m_reflected.Spanned(m_pointTerms.data(), &leverage)) {
        // Every fit of the samples has another value here: the samples lie on lines it is off.
        m_blank = BlankNode::eOnLines;
    } else if (m_roots.empty()) {
        // Equal weights, terms centred on the samples' means: one more than the leverage.
        swing = 1.0 + double(m_fitSamples) * leverage;
    } else if (m_reflected.SolveNormal(m_pointTerms.data(), m_pointSolved.data())) {
        // Sample j's share of the value: 1/n + w_j t_j' g - (1/n) sum_i w_i t_i' g, g = N^-1 t;
        // w_j t_j is the root of w_j times its row.
        const size_t n = m_roots.size();
        m_pulls.resize(n);
        double pulled = 0.0;
        for (size_t j = 0; j < n; ++j) {
            double dot = 0.0;
            for (size_t k = 0; k < m_n; ++k)
                dot += m_design[j * m_n + k] * m_pointSolved[k];
            m_pulls[j] = m_roots[j] * dot;
            pulled += m_pulls[j];
        }
        swing = 0.0;
        for (size_t j = 0; j < n; ++j) {
            const double share = (1.0 - pulled) / double(n) + m_pulls[j];
            swing += share * share;
        }
        swing *= double(n);
    }
    if (m_blank == BlankNode::eNone && m_wholeFitOnly && !m_reflected.FullRank())
        m_blank = BlankNode::eOnLines;
    if (m_blank == BlankNode::eNone && !OvLeastSquaresQR::Determined(swing))
        m_blank = BlankNode::eBeyondReach;
    if (m_blank != BlankNode::eNone)
        return GetParameter() ? GetParameter()->targetInvalidValue : 0.0;
    return Evaluate(x, y);
}

double OvEstPolynomial::Evaluate(double x, double y) const
{
    if (!m_fitted)
        return GetParameter() ? GetParameter()->targetInvalidValue : 0.0;
    double sum = 0.0;
    for (size_t k = 0; k <= m_n; ++k)
        sum += m_coefficients[k] * MonomialValue(k, u(x), v(y));
    return sum;
}
