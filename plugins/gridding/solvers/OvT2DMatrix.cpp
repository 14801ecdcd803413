#include "OvT2DMatrix.h"

#include "OvLinearSolvers.h"
#include "OvRowsOnEveryCore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Columns factorised together before the rows below them are updated; at most about this many
// columns' work lies between two looks at the stop request.
constexpr quint32 kPanel = 32;
// Columns of the trailing update done together, so the panel's rows of U stay in cache.
constexpr quint32 kTile = 1024;
// Rows of a substitution between two looks at the stop request.
constexpr quint32 kSubstitutionRows = 2048;

bool stopped(const OvStopCheck& stop)
{
    return stop && stop();
}

// Subtracts from rows [first, end) of a, over columns [from, n), the products of their entries
// in the panel's columns [j, j + width) with the panel's rows of U. Each entry receives its
// updates one by one in the order of the columns, as the column-by-column elimination gives
// them, so the factors do not depend on the blocking or the threads.
void updateRows(OvT2DMatrix<double>& a, quint32 j, quint32 width, quint32 from, quint32 first, quint32 end)
{
    const quint32 n = a.GetColumns();
    for (quint32 i = first; i < end; ++i) {
        double* rowI = &a.At(i, 0);
        for (quint32 k0 = from; k0 < n; k0 += kTile) {
            const quint32 k1 = std::min(n, k0 + kTile);
            for (quint32 p = j; p < j + width; ++p) {
                const double l = rowI[p];
                if (l == 0.0)
                    continue;
                const double* rowP = &a.At(p, 0);
                for (quint32 k = k0; k < k1; ++k)
                    rowI[k] -= l * rowP[k];
            }
        }
    }
}

// Runs updateRows over rows [first, n) on every core; false when a stop was asked on the way.
bool updateTrailing(OvT2DMatrix<double>& a, quint32 j, quint32 width, quint32 from, quint32 first,
                    const OvStopCheck& stop)
{
    if (from >= a.GetColumns())
        return true;
    return RunRowsOnEveryCore(
        first, a.GetRows(), 8, [&](quint32 begin, quint32 end) { updateRows(a, j, width, from, begin, end); }, stop, {},
        kSystemParallelOrder);
}
} // namespace

bool LUDecompose(OvT2DMatrix<double>& a, std::vector<quint32>& index, int& parity, const OvStopCheck& stop,
                 const OvPercentReport& progress)
{
    const quint32 n = a.GetRows();
    if (a.GetColumns() != n)
        return false;
    index.assign(n, 0);
    parity = 1;
    // Equilibration: vv holds 1 / the largest magnitude of each row, cv of each column
    // of the row-scaled matrix; a pivot is judged in that scale, so the answer does not
    // depend on how rows and columns are scaled.
    std::vector<double> vv(n, 0.0), cv(n, 0.0);
    // The step is told before the scales' passes over the matrix, which take a while too.
    int reported = 0;
    if (progress)
        progress(0);
    if (!EquilibrationScales(int(n), [&a](int i, int j) { return a.At(quint32(i), quint32(j)); }, vv.data(), cv.data(),
                             stop))
        return false;
    // Right-looking elimination in panels of columns: a panel is factorised column by column
    // with scaled partial pivoting (whole rows swapped), then its rows of U are finished, then
    // every row below is updated in parallel. Each entry receives the same updates in the same
    // order as in the column-by-column form, so the factors are the same to the bit.
    for (quint32 j = 0; j < n; j += kPanel) {
        const quint32 width = std::min(kPanel, n - j);
        const quint32 end = j + width;
        for (quint32 c = j; c < end; ++c) {
            if (stopped(stop))
                return false;
            double big = 0.0;
            quint32 pivot = c;
            for (quint32 i = c; i < n; ++i) {
                const double scaled = vv[i] * std::fabs(a.At(i, c));
                if (scaled >= big) {
                    big = scaled;
                    pivot = i;
                }
            }
            const double pivotScale = vv[pivot];
            if (pivot != c) {
                double* rowPivot = &a.At(pivot, 0);
                double* rowC = &a.At(c, 0);
                std::swap_ranges(rowPivot, rowPivot + n, rowC);
                parity = -parity;
                vv[pivot] = vv[c];
            }
            index[c] = pivot;
            if (!(std::fabs(a.At(c, c)) * pivotScale * cv[c] > 1e-12))
                return false;
            const double inverse = 1.0 / a.At(c, c);
            const double* rowC = &a.At(c, 0);
            // Within the panel only: the columns right of it are updated once it is whole.
            for (quint32 i = c + 1; i < n; ++i) {
                double* rowI = &a.At(i, 0);
                rowI[c] *= inverse;
                const double l = rowI[c];
                if (l == 0.0)
                    continue;
                for (quint32 k = c + 1; k < end; ++k)
                    rowI[k] -= l * rowC[k];
            }
        }
        // The panel's own rows right of it (its rows of U), each from the rows above it in the panel.
        for (quint32 r = j + 1; r < end; ++r)
            updateRows(a, j, r - j, end, r, r + 1);
        if (!updateTrailing(a, j, width, end, end, stop))
            return false;
        if (progress) {
            // The work left lies in the trailing block: its share falls with the cube of its order.
            const double left = double(n - end) / double(n);
            const int percent = static_cast<int>(100.0 * (1.0 - left * left * left));
            if (percent != reported)
                progress(reported = percent);
        }
    }
    return true;
}

bool MirrorUpperTriangle(OvT2DMatrix<double>& a, quint32 order, const OvStopCheck& stop)
{
    constexpr quint32 kBlock = 64;
    // Rows [first, end) of one block row, tile by tile from the left, the diagonal tile last.
    const auto mirror = [&a](quint32 first, quint32 end) {
        for (quint32 j0 = 0; j0 <= first; j0 += kBlock) {
            for (quint32 i = first; i < end; ++i) {
                const quint32 j1 = std::min(j0 + kBlock, i);
                double* row = &a.At(i, 0);
                for (quint32 j = j0; j < j1; ++j)
                    row[j] = a.At(j, i);
            }
        }
    };
    return RunRowsOnEveryCore(0, order, kBlock, mirror, stop, {}, kSystemParallelOrder);
}

bool LUBackSubstitute(const OvT2DMatrix<double>& a, const std::vector<quint32>& index, std::vector<double>& b,
                      const OvStopCheck& stop)
{
    const quint32 n = a.GetRows();
    // A system of thousands of samples reads its whole matrix: a run no longer wanted stops on the way.
    const auto halted = [&stop](quint32 i) { return StopAfterRows(i, kSubstitutionRows, stop); };
    bool started = false;
    quint32 first = 0;
    for (quint32 i = 0; i < n; ++i) {
        const quint32 ip = index[i];
        double sum = b[ip];
        b[ip] = b[i];
        if (started) {
            if (halted(i))
                return false;
            for (quint32 j = first; j < i; ++j)
                sum -= a.At(i, j) * b[j];
        } else if (sum != 0.0) {
            started = true;
            first = i;
        }
        b[i] = sum;
    }
    for (quint32 i = n; i-- > 0;) {
        if (halted(i))
            return false;
        double sum = b[i];
        for (quint32 j = i + 1; j < n; ++j)
            sum -= a.At(i, j) * b[j];
        b[i] = sum / a.At(i, i);
    }
    return true;
}
