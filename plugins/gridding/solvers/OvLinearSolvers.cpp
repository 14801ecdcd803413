#include "OvLinearSolvers.h"

#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace {
constexpr double kSingularRatio = 1e-12;
constexpr double kLeastPivot = 1e-10;

struct Work
{
    std::vector<int> pivotColumn;
    std::vector<int> pivotRow;
    std::vector<int> pivotCount;
    std::vector<double> rowScale;
    std::vector<double> columnScale;
};
} // namespace

bool TermsDetermined(const double* gram, int n)
{
    if (n < 1)
        return true;
    thread_local std::vector<double> work;
    thread_local std::vector<int> order;
    work.assign(gram, gram + size_t(n) * size_t(n));
    order.resize(size_t(n));
    for (int k = 0; k < n; ++k)
        order[size_t(k)] = k;
    const auto at = [n](int r, int c) -> double& { return work[size_t(r) * size_t(n) + size_t(c)]; };
    // Outer-product Cholesky with diagonal pivoting; the trailing block is what no chosen term explains.
    for (int k = 0; k < n; ++k) {
        int best = k;
        for (int j = k + 1; j < n; ++j) {
            if (at(order[size_t(j)], order[size_t(j)]) > at(order[size_t(best)], order[size_t(best)]))
                best = j;
        }
        std::swap(order[size_t(k)], order[size_t(best)]);
        const int p = order[size_t(k)];
        const double pivot = at(p, p);
        if (!(pivot > kLeastPivot))
            return false;
        for (int i = k + 1; i < n; ++i) {
            const int r = order[size_t(i)];
            const double f = at(r, p) / pivot;
            for (int j = k + 1; j < n; ++j) {
                const int c = order[size_t(j)];
                at(r, c) -= f * at(p, c);
            }
        }
    }
    return true;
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
