#include "OvLinearSolvers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace {
constexpr double kSingularRatio = 1e-12;

struct Work
{
    std::vector<int> pivotColumn;
    std::vector<int> pivotRow;
    std::vector<int> pivotCount;
    std::vector<double> rowScale;
    std::vector<double> columnScale;
};
} // namespace

namespace {
// The Euclidean length of n numbers spaced by stride, without overflow for any finite numbers.
double lengthOf(const double* x, size_t n, size_t stride)
{
    double big = 0.0;
    for (size_t i = 0; i < n; ++i)
        big = std::max(big, std::fabs(x[i * stride]));
    if (!(big > 0.0) || !std::isfinite(big))
        return big;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double r = x[i * stride] / big;
        sum += r * r;
    }
    return big * std::sqrt(sum);
}

// Reflects rows from..rows-1 of a (row-major, width columns) so that column k is zero below row
// from, applying the reflection to the columns after k: a Householder step. The column's length
// becomes its entry in row from.
void reflectColumn(double* a, size_t rows, size_t width, size_t from, size_t k)
{
    const auto at = [a, width](size_t r, size_t c) -> double& { return a[r * width + c]; };
    const double norm = lengthOf(&at(from, k), rows - from, width);
    if (!(norm > 0.0))
        return;
    const double alpha = at(from, k) > 0.0 ? -norm : norm;
    // v = column - alpha e_from, in the column from row from down; H = I - 2 v v' / v'v, and
    // v'v = 2 norm (norm + |a_from|).
    at(from, k) -= alpha;
    const double vv = 2.0 * norm * (norm + std::fabs(at(from, k) + alpha));
    for (size_t c = k + 1; c < width; ++c) {
        double dot = 0.0;
        for (size_t r = from; r < rows; ++r)
            dot += at(r, k) * at(r, c);
        const double f = 2.0 * dot / vv;
        if (f == 0.0)
            continue;
        for (size_t r = from; r < rows; ++r)
            at(r, c) -= f * at(r, k);
    }
    at(from, k) = alpha;
    for (size_t r = from + 1; r < rows; ++r)
        at(r, k) = 0.0;
}

constexpr int kFoldRows = 256;
} // namespace

void OvLeastSquaresQR::Begin(int columns)
{
    m_columns = std::max(columns, 0);
    m_rank = 0;
    m_finished = false;
    m_bad = false;
    m_rows = 0;
    const size_t width = size_t(m_columns) + 1;
    m_r.assign(width * width, 0.0);
    m_pending.clear();
    m_pendingRows = 0;
    m_scale.clear();
    m_order.clear();
    m_t.clear();
}

void OvLeastSquaresQR::AddRow(const double* terms, double value)
{
    const size_t width = size_t(m_columns) + 1;
    for (int k = 0; k < m_columns; ++k) {
        m_pending.push_back(terms[k]);
        m_bad = m_bad || !std::isfinite(terms[k]);
    }
    m_pending.push_back(value);
    m_bad = m_bad || !std::isfinite(value);
    ++m_rows;
    if (++m_pendingRows >= std::max<int>(kFoldRows, int(width)))
        fold();
}

void OvLeastSquaresQR::fold()
{
    if (m_pendingRows == 0 || m_bad)
        return;
    // The triangle so far over the new rows, reduced to a triangle again: R' R grows by the rows'
    // squares, as the normal equations would, without forming them.
    const size_t width = size_t(m_columns) + 1;
    m_r.resize(width * width);
    m_r.insert(m_r.end(), m_pending.begin(), m_pending.end());
    const size_t rows = width + size_t(m_pendingRows);
    for (size_t k = 0; k < width; ++k)
        reflectColumn(m_r.data(), rows, width, k, k);
    m_r.resize(width * width);
    m_pending.clear();
    m_pendingRows = 0;
}

bool OvLeastSquaresQR::Factor(const double* a, int rows, int columns, const double* values, double rankShare,
                              const double* slack, double rowsNorm)
{
    Begin(columns);
    for (int r = 0; r < rows; ++r)
        AddRow(a + size_t(r) * size_t(m_columns), values ? values[r] : 0.0);
    return Finish(rankShare, slack, rowsNorm);
}

double OvLeastSquaresQR::PositionSlack(double digit)
{
    const double slack = 2.0 * digit;
    return std::isfinite(slack) && slack > 0.0 ? slack : 0.0;
}

double OvLeastSquaresQR::RoundingShare(double x, double y, double scale)
{
    const double size = std::max(std::fabs(x), std::fabs(y));
    const double share = 64.0 * std::numeric_limits<double>::epsilon() * size / scale;
    return std::isfinite(share) ? std::max(share, kRankShare) : kRankShare;
}

bool OvLeastSquaresQR::Finish(double rankShare, const double* slack, double rowsNorm)
{
    fold();
    m_finished = false;
    m_rank = 0;
    if (m_bad || m_rows == 0)
        return false;
    const size_t n = size_t(m_columns), width = n + 1;
    for (const double v : m_r) {
        if (!std::isfinite(v))
            return false;
    }
    // The triangle's rows of the terms, each term's column at its own size over the samples. A term
    // of no size at all (scale 0) is never chosen: a point where it is not 0 is off the samples.
    m_t.assign(m_r.begin(), m_r.begin() + std::ptrdiff_t(n * width));
    m_scale.assign(n, 0.0);
    for (size_t k = 0; k < n; ++k) {
        const double size = lengthOf(&m_t[k], n, width);
        m_scale[k] = size > 0.0 ? 1.0 / size : 0.0;
        for (size_t r = 0; r < n; ++r)
            m_t[r * width + k] *= m_scale[k];
    }
    m_order.resize(n);
    m_slack.assign(n, 0.0);
    m_slackened = false;
    for (size_t k = 0; k < n; ++k) {
        m_order[k] = int(k);
        if (slack && std::isfinite(slack[k]) && slack[k] > 0.0) {
            m_slack[k] = slack[k] * m_scale[k];
            m_slackened = true;
        }
    }
    // The term the chosen ones explain least first, until none keeps more than rounding's share, nor
    // more than the rounding of positions could leave of it.
    const auto at = [this, width](size_t r, size_t c) -> double& { return m_t[r * width + c]; };
    size_t rank = 0;
    for (; rank < n; ++rank) {
        size_t best = rank;
        double kept = -1.0;
        for (size_t j = rank; j < n; ++j) {
            const double left = lengthOf(&at(rank, j), n - rank, width);
            if (left > rankShare && left > kept && (!m_slackened || left > rowsNorm * combinedSlack(j, rank))) {
                kept = left;
                best = j;
            }
        }
        if (kept < 0.0)
            break;
        if (best != rank) {
            for (size_t r = 0; r < n; ++r)
                std::swap(at(r, rank), at(r, best));
            std::swap(m_order[rank], m_order[best]);
        }
        reflectColumn(m_t.data(), n, width, rank, rank);
    }
    m_rank = int(rank);
    m_finished = true;
    return true;
}

double OvLeastSquaresQR::combinedSlack(size_t j, size_t rank) const
{
    // What is left of column j once the first rank columns explain it is column j less c of them,
    // c = R11^-1 R12: its rows move with the rounding of positions by at most its own slack and
    // |c| times theirs.
    const size_t width = size_t(m_columns) + 1;
    const double own = m_slack[size_t(m_order[j])];
    if (rank == 0)
        return own;
    thread_local std::vector<double> c;
    c.resize(rank);
    double sum = own;
    for (size_t k = rank; k-- > 0;) {
        double v = m_t[k * width + j];
        for (size_t i = k + 1; i < rank; ++i)
            v -= m_t[k * width + i] * c[i];
        c[k] = v / m_t[k * width + k];
        sum += std::fabs(c[k]) * m_slack[size_t(m_order[k])];
    }
    return std::isfinite(sum) ? sum : 0.0;
}

bool OvLeastSquaresQR::Chosen(int term) const
{
    if (!m_finished)
        return false;
    for (int k = 0; k < m_rank; ++k) {
        if (m_order[size_t(k)] == term)
            return true;
    }
    return false;
}

bool OvLeastSquaresQR::Solve(double* x) const
{
    if (!m_finished)
        return false;
    const size_t n = size_t(m_columns), width = n + 1;
    thread_local std::vector<double> y;
    y.resize(n);
    // Q'b of the chosen terms: the values' column of the triangle.
    for (size_t k = 0; k < n; ++k)
        y[k] = m_t[k * width + n];
    return backOut(y, x);
}

bool OvLeastSquaresQR::backOut(std::vector<double>& y, double* out) const
{
    const size_t n = size_t(m_columns), width = n + 1, rank = size_t(m_rank);
    // R11 z = y1, in place; the terms at their sizes, in their own order, the others 0.
    for (size_t k = rank; k-- > 0;) {
        double sum = y[k];
        for (size_t c = k + 1; c < rank; ++c)
            sum -= m_t[k * width + c] * y[c];
        y[k] = sum / m_t[k * width + k];
    }
    for (size_t k = 0; k < n; ++k)
        out[k] = 0.0;
    for (size_t k = 0; k < rank; ++k) {
        const size_t term = size_t(m_order[k]);
        out[term] = y[k] * m_scale[term];
        if (!std::isfinite(out[term]))
            return false;
    }
    return true;
}

bool OvLeastSquaresQR::forward(const double* t, std::vector<double>& w) const
{
    if (!m_finished)
        return false;
    const size_t n = size_t(m_columns), width = n + 1, rank = size_t(m_rank);
    w.resize(n);
    for (size_t k = 0; k < n; ++k)
        w[k] = t[size_t(m_order[k])] * m_scale[size_t(m_order[k])];
    // R11' w1 = t1, in place.
    for (size_t k = 0; k < rank; ++k) {
        double sum = w[k];
        for (size_t i = 0; i < k; ++i)
            sum -= m_t[i * width + k] * w[i];
        w[k] = sum / m_t[k * width + k];
    }
    return true;
}

bool OvLeastSquaresQR::Spanned(const double* t, double* leverage) const
{
    thread_local std::vector<double> w;
    if (!forward(t, w))
        return false;
    const size_t n = size_t(m_columns), width = n + 1, rank = size_t(m_rank);
    for (size_t k = 0; k < n; ++k) {
        if (m_scale[k] == 0.0 && t[k] != 0.0)
            return false;
    }
    // The point's share along each reproduced term's own direction: the term less what the chosen
    // ones make of it over the samples (R12' R11^-T t1), against the larger of the size of the
    // point's terms and the frame's, and beyond what the rounding of positions moves it.
    double size = 0.0, unit = 0.0, outside = 0.0, slack = 0.0;
    for (size_t k = 0; k < rank; ++k) {
        const double own = t[size_t(m_order[k])] * m_scale[size_t(m_order[k])];
        size += own * own;
    }
    for (size_t j = rank; j < n; ++j) {
        const size_t term = size_t(m_order[j]);
        double left = w[j];
        size += w[j] * w[j];
        unit += m_scale[term] * m_scale[term];
        // left is the point's value of the term less what the chosen make of it: it moves with the
        // rounding as that column's rows do.
        const double moved = m_slackened ? combinedSlack(j, rank) : 0.0;
        slack += moved * moved;
        for (size_t i = 0; i < rank; ++i)
            left -= m_t[i * width + j] * w[i];
        outside += left * left;
    }
    if (!(std::isfinite(outside) &&
          std::sqrt(outside) <= kSpanShare * std::sqrt(std::max(size, unit)) + std::sqrt(slack)))
        return false;
    if (leverage) {
        // |R11^-T S1 t1|^2, from the same pass.
        double sum = 0.0;
        for (size_t k = 0; k < rank; ++k)
            sum += w[k] * w[k];
        *leverage = std::isfinite(sum) ? sum : std::numeric_limits<double>::infinity();
    }
    return true;
}

bool OvLeastSquaresQR::SolveNormal(const double* t, double* out) const
{
    // (A1' A1)^-1 = S1 R11^-1 R11^-T S1: forward gives R11^-T S1 t1.
    thread_local std::vector<double> w;
    return forward(t, w) && backOut(w, out);
}

double OvLeastSquaresQR::Leverage(const double* t) const
{
    double leverage = 0.0;
    return Spanned(t, &leverage) ? leverage : std::numeric_limits<double>::infinity();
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
