#include "OvT2DMatrix.h"

#include "OvLinearSolvers.h"

#include <cmath>
#include <utility>

bool LUDecompose(OvT2DMatrix<double>& a, std::vector<quint32>& index, int& parity)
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
    if (!EquilibrationScales(int(n), [&a](int i, int j) { return a.At(quint32(i), quint32(j)); }, vv.data(), cv.data()))
        return false;
    // Right-looking elimination, row by row in memory: each element receives the same
    // updates in the same order as in Crout's column-by-column form.
    for (quint32 j = 0; j < n; ++j) {
        double big = 0.0;
        quint32 pivot = j;
        for (quint32 i = j; i < n; ++i) {
            const double scaled = vv[i] * std::fabs(a.At(i, j));
            if (scaled >= big) {
                big = scaled;
                pivot = i;
            }
        }
        const double pivotScale = vv[pivot];
        if (pivot != j) {
            for (quint32 k = 0; k < n; ++k)
                std::swap(a.At(pivot, k), a.At(j, k));
            parity = -parity;
            vv[pivot] = vv[j];
        }
        index[j] = pivot;
        if (!(std::fabs(a.At(j, j)) * pivotScale * cv[j] > 1e-12))
            return false;
        const double inverse = 1.0 / a.At(j, j);
        const double* rowJ = &a.At(j, 0);
        for (quint32 i = j + 1; i < n; ++i) {
            double* rowI = &a.At(i, 0);
            rowI[j] *= inverse;
            const double l = rowI[j];
            if (l == 0.0)
                continue;
            for (quint32 k = j + 1; k < n; ++k)
                rowI[k] -= l * rowJ[k];
        }
    }
    return true;
}

void LUBackSubstitute(const OvT2DMatrix<double>& a, const std::vector<quint32>& index, std::vector<double>& b)
{
    const quint32 n = a.GetRows();
    bool started = false;
    quint32 first = 0;
    for (quint32 i = 0; i < n; ++i) {
        const quint32 ip = index[i];
        double sum = b[ip];
        b[ip] = b[i];
        if (started) {
            for (quint32 j = first; j < i; ++j)
                sum -= a.At(i, j) * b[j];
        } else if (sum != 0.0) {
            started = true;
            first = i;
        }
        b[i] = sum;
    }
    for (quint32 i = n; i-- > 0;) {
        double sum = b[i];
        for (quint32 j = i + 1; j < n; ++j)
            sum -= a.At(i, j) * b[j];
        b[i] = sum / a.At(i, i);
    }
}
