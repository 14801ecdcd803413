#pragma once

#include <cmath>
#include <cstddef>
#include <functional>

// Asked now and then by long solves; true: stop, the work is not wanted any more. Empty: never.
using OvStopCheck = std::function<bool()>;
// Told how far a long piece of work has come, in percent.
using OvPercentReport = std::function<void(int percent)>;

// A long pass over the rows of a matrix looks at stop once every so many rows: true when row is
// the last of such a group and stop says the work is not wanted any more.
inline bool StopAfterRows(size_t row, size_t every, const OvStopCheck& stop)
{
    return row % every == every - 1 && stop && stop();
}

// Solves a x = rhs in place by Gauss-Jordan elimination with full pivoting: a is n x n,
// row-major, and becomes its inverse; rhs becomes x. Answers 1 when solved and 0 when
// the matrix is singular. Pivots are chosen and judged in the equilibrated matrix (each
// row, then each column, divided by its largest magnitude), so the answer does not
// depend on how rows and columns are scaled: a pivot of at most 1e-12 there counts as
// zero, and a nearly singular system blanks its node instead of giving huge values.
// Both arrays are changed in either case. n below 1 answers 1 and changes nothing. stop is
// asked once per pass (one column); true there answers 0.
unsigned int GaussJordanSolve(double* a, int n, double* rhs, const OvStopCheck& stop = OvStopCheck());

// Whether samples determine the coefficients of n terms, from the terms' Gram matrix over them
// (n x n, row-major, symmetric: entry (k, l) the weighted mean over the samples of term k times
// term l), the terms taken in a frame where the samples lie within a distance of 1. The Gram matrix
// is factorised with the largest remaining diagonal as pivot; the terms are determined while every
// pivot stays above 1e-10, the square of the least spread, in that frame, a combination of the terms
// may keep over the samples. Samples on a line (a plane's terms) or on two (a quadratic's) leave a
// pivot that only rounding makes other than zero: whatever a solve made of it would be rounding's
// number. The answer does not change with the samples' coordinates or values. n below 1: true.
bool TermsDetermined(const double* gram, int n);

// Equilibration of an n x n matrix read through at(row, column): rowScale receives 1 / the
// largest magnitude of each row, columnScale 1 / that of each column of the row-scaled
// matrix, so that a pivot judged in that scale does not depend on how rows and columns
// are scaled. NaN entries are passed over. False when a row or column has no non-zero
// entry, or a row a magnitude beyond the doubles. Each pass reads the whole matrix, gigabytes
// for a system of tens of thousands of samples: stop is asked every 256 rows, and true there
// answers false.
template <class At>
bool EquilibrationScales(int n, const At& at, double* rowScale, double* columnScale,
                         const OvStopCheck& stop = OvStopCheck())
{
    const auto larger = [](double current, double candidate) { return candidate > current ? candidate : current; };
    const auto stopped = [&stop](int r) { return StopAfterRows(size_t(r), 256, stop); };
    for (int r = 0; r < n; ++r) {
        if (stopped(r))
            return false;
        double big = 0.0;
        for (int c = 0; c < n; ++c)
            big = larger(big, std::fabs(at(r, c)));
        if (!(big > 0.0) || !std::isfinite(big))
            return false;
        rowScale[r] = 1.0 / big;
    }
    for (int c = 0; c < n; ++c)
        columnScale[c] = 0.0;
    for (int r = 0; r < n; ++r) {
        if (stopped(r))
            return false;
        for (int c = 0; c < n; ++c)
            columnScale[c] = larger(columnScale[c], std::fabs(at(r, c)) * rowScale[r]);
    }
    for (int c = 0; c < n; ++c) {
        if (!(columnScale[c] > 0.0) || !std::isfinite(columnScale[c]))
            return false;
        columnScale[c] = 1.0 / columnScale[c];
    }
    return true;
}
