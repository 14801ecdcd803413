#include "OvLinearSolvers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace {
constexpr double kSingularRatio = 1e-12;
constexpr double kLeastReflectedShare = 1e-9;
constexpr double kRoundingShare = 1e-12;

struct Work
{
    std::vector<int> pivotColumn;
    std::vector<int> pivotRow;
    std::vector<int> pivotCount;
    std::vector<double> rowScale;
    std::vector<double> columnScale;
};
} // namespace

bool OvLeastSquaresQR::Factor(const double* a, int rows, int columns)
{
    m_factored = false;
    m_rows = rows;
    m_columns = columns;
    if (columns < 0 || rows < columns)
        return false;
    const size_t r0 = size_t(rows), c0 = size_t(columns);
    m_qr.assign(a, a + r0 * c0);
    m_scale.assign(c0, 0.0);
    m_diagonal.assign(c0, 0.0);
    m_reflectorSquares.assign(c0, 0.0);
    const auto at = [this, c0](int r, int c) -> double& { return m_qr[size_t(r) * c0 + size_t(c)]; };
    const auto columnNorm = [&](int c, int from) {
        double big = 0.0, sum = 0.0;
        for (int r = from; r < rows; ++r)
            big = std::max(big, std::fabs(at(r, c)));
        if (!(big > 0.0) || !std::isfinite(big))
            return big;
        for (int r = from; r < rows; ++r)
            sum += (at(r, c) / big) * (at(r, c) / big);
        return big * std::sqrt(sum);
    };
    for (int c = 0; c < columns; ++c) {
        const double norm = columnNorm(c, 0);
        if (!(norm > 0.0) || !std::isfinite(norm))
            return false;
        m_scale[size_t(c)] = 1.0 / norm;
        for (int r = 0; r < rows; ++r)
            at(r, c) *= m_scale[size_t(c)];
    }
    for (int k = 0; k < columns; ++k) {
        // Each column has size 1: what is left below the diagonal is its share the others miss.
        const double norm = columnNorm(k, k);
        if (!(norm > kLeastReflectedShare))
            return false;
        const double alpha = at(k, k) > 0.0 ? -norm : norm;
        // v = column - alpha e_k, kept in the column from the diagonal down; H = I - 2 v v' / v'v.
        at(k, k) -= alpha;
        double vv = 0.0;
        for (int r = k; r < rows; ++r)
            vv += at(r, k) * at(r, k);
        m_reflectorSquares[size_t(k)] = vv;
        for (int c = k + 1; c < columns; ++c) {
            double dot = 0.0;
            for (int r = k; r < rows; ++r)
                dot += at(r, k) * at(r, c);
            const double f = 2.0 * dot / vv;
            for (int r = k; r < rows; ++r)
                at(r, c) -= f * at(r, k);
        }
        m_diagonal[size_t(k)] = alpha;
    }
    m_factored = true;
    return true;
}

bool OvLeastSquaresQR::Solve(const double* rhs, double* x) const
{
    if (!m_factored)
        return false;
    const size_t c0 = size_t(m_columns);
    const auto at = [this, c0](int r, int c) { return m_qr[size_t(r) * c0 + size_t(c)]; };
    thread_local std::vector<double> b;
    b.assign(rhs, rhs + m_rows);
    for (int k = 0; k < m_columns; ++k) {
        // The reflector's vector, kept in the column from the diagonal down.
        double dot = 0.0;
        for (int r = k; r < m_rows; ++r)
            dot += at(r, k) * b[size_t(r)];
        const double f = 2.0 * dot / m_reflectorSquares[size_t(k)];
        for (int r = k; r < m_rows; ++r)
            b[size_t(r)] -= f * at(r, k);
    }
    for (int k = m_columns; k-- > 0;) {
        double sum = b[size_t(k)];
        for (int c = k + 1; c < m_columns; ++c)
            sum -= at(k, c) * x[c];
        x[k] = sum / m_diagonal[size_t(k)];
    }
    for (int k = 0; k < m_columns; ++k) {
        x[k] *= m_scale[size_t(k)];
        if (!std::isfinite(x[k]))
            return false;
    }
    return true;
}

bool OvLeastSquaresQR::SolveNormal(const double* t, double* out) const
{
    if (!m_factored)
        return false;
    const size_t c0 = size_t(m_columns);
    const auto r = [this, c0](int row, int c) { return row == c ? m_diagonal[size_t(c)] : m_qr[size_t(row) * c0 + size_t(c)]; };
    // a = Q R S^-1, so (a' a)^-1 = S (R' R)^-1 S.
    thread_local std::vector<double> y;
    y.resize(c0);
    for (int k = 0; k < m_columns; ++k) {
        double sum = t[k] * m_scale[size_t(k)];
        for (int j = 0; j < k; ++j)
            sum -= r(j, k) * y[size_t(j)];
        y[size_t(k)] = sum / r(k, k);
    }
    for (int k = m_columns; k-- > 0;) {
        double sum = y[size_t(k)];
        for (int j = k + 1; j < m_columns; ++j)
            sum -= r(k, j) * out[j];
        out[k] = sum / r(k, k);
    }
    for (int k = 0; k < m_columns; ++k) {
        out[k] *= m_scale[size_t(k)];
        if (!std::isfinite(out[k]))
            return false;
    }
    return true;
}

bool OvFitJudge::Factorise(const double* gram, int n)
{
    m_n = std::max(n, 0);
    m_factorised = false;
    const size_t count = size_t(m_n);
    m_scale.assign(count, 0.0);
    m_order.resize(count);
    m_lower.assign(count * count, 0.0);
    for (size_t k = 0; k < count; ++k) {
        const double own = gram[k * count + k];
        if (!(own > 0.0) || !std::isfinite(own))
            return false;
        m_scale[k] = 1.0 / std::sqrt(own);
        m_order[k] = int(k);
    }
    // Each term at its own size: a unit diagonal.
    std::vector<double>& a = m_lower;
    for (size_t r = 0; r < count; ++r) {
        for (size_t c = 0; c < count; ++c)
            a[r * count + c] = gram[r * count + c] * m_scale[r] * m_scale[c];
    }
    // Outer-product Cholesky, the largest remaining diagonal as pivot: what is left of a term's
    // size once the terms chosen before it have explained what they can.
    const auto at = [&](int r, int c) -> double& { return a[size_t(r) * count + size_t(c)]; };
    for (int k = 0; k < m_n; ++k) {
        int best = k;
        for (int j = k + 1; j < m_n; ++j) {
            if (at(j, j) > at(best, best))
                best = j;
        }
        if (best != k) {
            for (int c = 0; c < m_n; ++c)
                std::swap(at(k, c), at(best, c));
            for (int r = 0; r < m_n; ++r)
                std::swap(at(r, k), at(r, best));
            std::swap(m_order[size_t(k)], m_order[size_t(best)]);
        }
        const double pivot = at(k, k);
        if (!(pivot > kRoundingShare))
            return false;
        const double root = std::sqrt(pivot);
        at(k, k) = root;
        for (int i = k + 1; i < m_n; ++i)
            at(i, k) /= root;
        // The whole trailing block, both halves: a later pivot's swap reads either.
        for (int j = k + 1; j < m_n; ++j) {
            for (int i = k + 1; i < m_n; ++i)
                at(i, j) -= at(i, k) * at(j, k);
        }
    }
    m_factorised = true;
    return true;
}

bool OvFitJudge::Solve(const double* t, double* out) const
{
    if (!m_factorised)
        return false;
    const size_t count = size_t(m_n);
    thread_local std::vector<double> work;
    work.resize(count);
    // C = L L' in pivot order, C = S G S with S the terms' scales: G^-1 t = S C^-1 S t.
    for (size_t k = 0; k < count; ++k) {
        const size_t term = size_t(m_order[k]);
        double z = t[term] * m_scale[term];
        for (size_t j = 0; j < k; ++j)
            z -= m_lower[k * count + j] * work[j];
        work[k] = z / m_lower[k * count + k];
    }
    for (size_t k = count; k-- > 0;) {
        double z = work[k];
        for (size_t j = k + 1; j < count; ++j)
            z -= m_lower[j * count + k] * work[j];
        work[k] = z / m_lower[k * count + k];
    }
    for (size_t k = 0; k < count; ++k) {
        const size_t term = size_t(m_order[k]);
        out[term] = work[k] * m_scale[term];
    }
    return true;
}

double OvFitJudge::Leverage(const double* t) const
{
    thread_local std::vector<double> solved;
    solved.resize(size_t(m_n));
    if (!Solve(t, solved.data()))
        return std::numeric_limits<double>::infinity();
    double sum = 0.0;
    for (int k = 0; k < m_n; ++k)
        sum += t[k] * solved[size_t(k)];
    return std::isfinite(sum) ? std::max(sum, 0.0) : std::numeric_limits<double>::infinity();
}

unsigned int GaussJordanSolve(double* a, int n, double* rhs, const OvStopCheck& stop)
{
    if (n < 1)
        return 1;
    // One set of work arrays per thread, kept between the many small solves of a run.
    thread_local Work work;
    try {
        work.pivotColumn.assign(static_cast<size_t>(n), 0);
        work.pivotRow.assign(static_cast<size_t>(n), 0);
        work.pivotCount.assign(static_cast<size_t>(n), 0);
        work.rowScale.assign(static_cast<size_t>(n), 0.0);
        work.columnScale.assign(static_cast<size_t>(n), 0.0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const auto at = [a, n](int r, int c) -> double& { return a[static_cast<size_t>(r) * n + c]; };

    // Pivots are chosen and judged in the equilibrated matrix.
    double* const rowScale = work.rowScale.data();
    double* const columnScale = work.columnScale.data();
    if (!EquilibrationScales(n, at, rowScale, columnScale, stop))
        return 0;

    int row = 0, col = 0;
    for (int pass = 0; pass < n; ++pass) {
        if (stop && stop())
            return 0;
        double big = 0.0;
        for (int j = 0; j < n; ++j) {
            if (work.pivotCount[j] == 1)
                continue;
            for (int k = 0; k < n; ++k) {
                if (work.pivotCount[k] == 0) {
                    const double scaled = std::fabs(at(j, k)) * rowScale[j] * columnScale[k];
                    if (scaled >= big) {
                        big = scaled;
                        row = j;
                        col = k;
                    }
                } else if (work.pivotCount[k] > 1) {
                    return 0;
                }
            }
        }
        ++work.pivotCount[col];
        if (row != col) {
            for (int l = 0; l < n; ++l)
                std::swap(at(row, l), at(col, l));
            std::swap(rhs[row], rhs[col]);
            std::swap(rowScale[row], rowScale[col]);
        }
        work.pivotRow[pass] = row;
        work.pivotColumn[pass] = col;
        if (!(std::fabs(at(col, col)) * rowScale[col] * columnScale[col] > kSingularRatio))
            return 0;
        const double inverse = 1.0 / at(col, col);
        at(col, col) = 1.0;
        for (int l = 0; l < n; ++l)
            at(col, l) *= inverse;
        rhs[col] *= inverse;
        for (int ll = 0; ll < n; ++ll) {
            if (ll == col)
                continue;
            const double d = at(ll, col);
            if (d == 0.0)
                continue;
            at(ll, col) = 0.0;
            for (int l = 0; l < n; ++l)
                at(ll, l) -= at(col, l) * d;
            rhs[ll] -= rhs[col] * d;
        }
    }
    for (int l = n - 1; l >= 0; --l) {
        if (work.pivotRow[l] != work.pivotColumn[l]) {
            for (int k = 0; k < n; ++k)
                std::swap(at(k, work.pivotRow[l]), at(k, work.pivotColumn[l]));
        }
    }
    return 1;
}
