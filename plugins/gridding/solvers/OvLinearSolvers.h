#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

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

// Least squares by Householder reflections of a design a (rows x columns, row-major, rows >= columns,
// each row a sample's terms, already multiplied by the root of its weight). The error grows with
// a's condition number, not with its square as in the normal equations: the fit of a few near
// samples that weigh millions of times the far ones keeps its digits. Each column is taken to its
// own size first; one that the columns before it reproduce but for a share of at most 1e-9 of its
// size (1e-18 of its square: samples exactly in a line at map coordinates leave 1e-10) is taken as
// reproduced, and Factor answers false.
class OvLeastSquaresQR
{
public:
    bool Factor(const double* a, int rows, int columns);
    // x minimising |a x - rhs| (rhs: rows values); false after a failed Factor.
    bool Solve(const double* rhs, double* x) const;
    // (a' a)^-1 t into out; false after a failed Factor.
    bool SolveNormal(const double* t, double* out) const;

private:
    int m_rows = 0;
    int m_columns = 0;
    bool m_factored = false;
    std::vector<double> m_qr;
    std::vector<double> m_scale;
    std::vector<double> m_diagonal;
    // v'v of each reflector I - 2 v v' / v'v.
    std::vector<double> m_reflectorSquares;
};

// Judges how far samples determine a least-squares fit of n terms, from the terms' Gram matrix
// over them (n x n, row-major, symmetric: entry (k, l) the weighted mean over the samples of term
// k times term l, the weights taken as shares of their sum).
//
// Each term is first taken to its own size over the samples (the Gram matrix scaled to a unit
// diagonal), so that terms of very different magnitude (y^6 over a long narrow strip beside x^6)
// weigh alike. A term that the others reproduce over the samples to within rounding (a plane's
// terms on samples in a line, a quadratic's on two lines, a cubic's on three) cannot be fitted:
// Factorise answers false.
//
// Whether the fit's value at a point is determined is told by its swing there: n times the sum of
// the squares of the shares a_j each sample's value has in the fitted value. A misfit of the
// samples of root mean square e moves the value by at most e times its square root. It is the same
// for any scaling or recombination of the terms and of the weights, so it does not change with the
// samples' coordinates, values, count or weights, only with where they lie around the point. For
// equal weights it is the leverage t' G^-1 t of the point's terms t (with a constant term among
// them; one more than it for terms centred on the samples' means). Samples on two lines 5 mm apart
// give a plane whose value a kilometre away swings 400,000 times any misfit of theirs: not
// determined there.
class OvFitJudge
{
public:
    // The greatest swing of a determined value: a misfit of the samples moves it at most 10,000
    // times as far. Fits of scattered samples, of any order and distance power the pages offer,
    // stay below 10,000 over the samples.
    static constexpr double kMostSwing = 1e8;

    // False where the samples cannot determine the terms: a term of no size over them, or one the
    // others reproduce but for 1e-12 of its size, rounding's share (samples exactly in a line, at
    // map coordinates in a frame a few metres across, leave 1e-20 of a term). n below 1: true.
    bool Factorise(const double* gram, int n);
    // G^-1 t into out (n of each); false after a failed Factorise. Any number of threads may ask
    // at once, as for Leverage.
    bool Solve(const double* t, double* out) const;
    // t' G^-1 t at a point whose terms are t (n of them, the Gram matrix's terms there); infinite
    // after a failed Factorise.
    double Leverage(const double* t) const;
    // A swing at most kMostSwing, and a number.
    static bool Determined(double swing) { return swing <= kMostSwing; }

private:
    int m_n = 0;
    bool m_factorised = false;
    std::vector<double> m_scale;
    std::vector<int> m_order;
    std::vector<double> m_lower;
};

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
