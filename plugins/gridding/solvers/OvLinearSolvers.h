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

// Least squares by Householder reflections of weighted samples, each a row of terms (already
// multiplied by the root of its weight) and a value. The error grows with the rows' condition
// number, not with its square as in the normal equations: the fit of a few near samples that weigh
// millions of times the far ones keeps its digits. The rows are folded into a triangle a block at a
// time, so a regression of millions of samples holds only its terms' square.
//
// The triangle is then taken apart term by term, each at its own size over the samples (a unit
// column), the term the chosen ones explain least first: once what is left of every remaining term
// is at most kRankShare of its size, the chosen terms are those the samples determine and the rest
// are reproduced by them (a plane's cross-line slope on samples in a line, at map coordinates
// rounding leaves 1e-10 of a term; a quadratic's on two lines). The fit is made of the chosen terms.
//
// Whether the fit's value at a point is determined is told by the point's terms: where they lie
// outside what the samples span (Spanned false: a node off the line of its samples), every fit of
// the samples has another value there. Where they lie inside, every fit has the same value, and its
// swing tells how far a misfit of the samples moves it: n times the sum of the squares of each
// sample's share in the value (see SolveNormal). For equal weights it is the leverage
// t' (A'A)^-1 t of the point's terms times n, with a constant term among them (one more than it for
// terms centred on the samples' means). It does not change with scaling or recombining the terms,
// with the weights' scale, or with the samples' coordinates, values or count, only with where they
// lie around the point. Samples on two lines 5 mm apart give a plane whose value a kilometre away
// swings 400,000 times any misfit of theirs: beyond their reach.
class OvLeastSquaresQR
{
public:
    // What a term keeps of its size once the chosen terms explain what they can, below which the
    // samples do not determine it, where the terms are taken in a frame of their own: rounding's
    // share. A high order over a long narrow area turned across the axes keeps 1e-8, a local fit
    // of distance power 20 as little.
    static constexpr double kRankShare = 1e-12;
    // Rounding's share of terms in a frame centred on (x, y) and scaled by scale (samples' terms
    // in u = (sample x - x) / scale): the coordinates' own rounding, a few units of their last
    // digit, against the frame's size; at least kRankShare. At map coordinates (y near 4,100,000)
    // over a search of 100 m, 6e-10.
    static double RoundingShare(double x, double y, double scale);
    // The share of a point's terms outside what the samples span, beyond which the point's value is
    // not determined, against the larger of its terms' size and the frame's (terms of 1): a node a
    // millionth of the search off its samples' line is on it, as is one at their middle, whose
    // terms are themselves rounding. Far above kRankShare, so that a term taken as reproduced leaves
    // no point of the samples' own kind outside.
    static constexpr double kSpanShare = 1e-6;
    // How far a sample may lie from where it was measured once its coordinates are written to
    // digit (PositionDigit of the search index; 0, not rounded to any): two units of the last digit.
    static double PositionSlack(double digit);
    // The greatest swing of a determined value: a misfit of the samples moves it at most 10,000
    // times as far. Fits of scattered samples over their area stay far below it (up to 5e5 for a
    // local fit of distance power 20 beside its nearest sample); a node beyond the samples, where
    // the fit is an extrapolation, goes past it.
    static constexpr double kMostSwing = 1e8;
    // A swing at most kMostSwing, and a number.
    static bool Determined(double swing) { return swing <= kMostSwing; }

    // Starts a fit of so many terms (columns, at least 0) from no rows.
    void Begin(int columns);
    // One sample: its terms (columns of them) and its value, each by the root of its weight.
    void AddRow(const double* terms, double value);
    // Folds the rows and chooses the terms the samples determine: those that keep more than
    // rankShare of their size, and more than the rounding of the samples' positions could give them.
    // slack (Columns() of them, or none) is the most term k can move at one point where its position
    // moves within that rounding; rowsNorm the length of the rows' roots of weights (the root of
    // their count for equal weights): a term's column can take slack[k] * rowsNorm from the rounding
    // alone. A point within slack of the samples' span is on it (Spanned). False, with nothing chosen,
    // when a term or value is not a number or no row was added; a fit of no terms is made of any rows.
    bool Finish(double rankShare = kRankShare, const double* slack = nullptr, double rowsNorm = 0.0);
    // Begin, AddRow of each row of a (rows x columns, row-major) with its value (0 without values),
    // and Finish.
    bool Factor(const double* a, int rows, int columns, const double* values = nullptr,
                double rankShare = kRankShare, const double* slack = nullptr, double rowsNorm = 0.0);

    int Columns() const { return m_columns; }
    // The terms the samples determine, after Finish; Columns() when they determine all.
    int Rank() const { return m_rank; }
    bool FullRank() const { return m_finished && m_rank == m_columns; }
    // Term k is one of the chosen.
    bool Chosen(int term) const;
    // The least-squares coefficients of the chosen terms (the others 0) into x; false before Finish.
    bool Solve(double* x) const;
    // The point's terms t (Columns() of them) lie where the samples determine every fit's value;
    // there, its Leverage into leverage where given, from the same pass.
    bool Spanned(const double* t, double* leverage = nullptr) const;
    // (A1' A1)^-1 t1 of the chosen terms' columns A1 and the point's chosen terms t1 into out (the
    // other terms 0): the fitted value's coefficients on the rows. False before Finish.
    bool SolveNormal(const double* t, double* out) const;
    // t1' (A1' A1)^-1 t1; infinite before Finish or where not Spanned.
    double Leverage(const double* t) const;

private:
    void fold();
    // The most the rounding of positions moves one row of what is left of the term in chosen place j
    // once the first rank chosen explain it, at the terms' sizes (see Finish).
    double combinedSlack(size_t j, size_t rank) const;
    // After Finish: the point's chosen terms, at their sizes and in the chosen order, through
    // R11^-T into w; false before Finish.
    bool forward(const double* t, std::vector<double>& w) const;
    // y's chosen terms (in the chosen order) through R11^-1, unscaled into out in the terms' own
    // order, the others 0; false where a coefficient is not a number.
    bool backOut(std::vector<double>& y, double* out) const;

    int m_columns = 0;
    int m_rank = 0;
    bool m_finished = false;
    bool m_bad = false;
    size_t m_rows = 0;
    // The triangle of the rows so far, (columns + 1) square with the values' column last, then the
    // rows not folded yet.
    std::vector<double> m_r;
    std::vector<double> m_pending;
    int m_pendingRows = 0;
    // After Finish: each term's scale (1 / its size), the terms in the chosen order, and the
    // chosen triangle [R11 R12 | Q'b] of the scaled terms, columns + 1 wide.
    std::vector<double> m_scale;
    // Each term's slack at one point (see Finish) at its size, 0 without; whether any term has one.
    std::vector<double> m_slack;
    bool m_slackened = false;
    std::vector<int> m_order;
    std::vector<double> m_t;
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
