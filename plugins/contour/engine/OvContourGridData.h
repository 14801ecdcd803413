#pragma once

#include <QtGlobal>

#include <cmath>
#include <memory>
#include <vector>

// The node values a grid tracer reads, and the index window that takes part. Node (i, j),
// i the column or station and j the row or line, lies at j * NI + i: the source matrix's
// own order, so rows are scanned in memory order. The values are either the holder's own
// copy (SetNodes) or the caller's array read in place (UseNodes), which saves touching a
// second grid's worth of memory when nothing needs changing.
class OvContourGridData
{
public:
    // Counts and window 0, value range 0 to 1, no nodes.
    explicit OvContourGridData(double blankValue) : blank(blankValue) {}

    // Copies NI x NJ values; false, with "Lacks of Memory." in the events log, when the
    // copy cannot be had, and false for a null source or negative counts.
    bool SetNodes(const double* source);
    // Reads the caller's NI x NJ values, which must outlive the holder's use of them.
    void UseNodes(const double* source);
    void FreeNodes();

    const double* Values() const { return m_values; }
    double At(int i, int j) const { return m_values[static_cast<size_t>(j) * NI + i]; }
    // A node within this of the blank value is blank, to every pass of the grid tracers.
    static constexpr double kBlankTolerance = 1e-6;
    bool IsValid(double z) const { return std::fabs(blank - z) >= kBlankTolerance; }
    bool IsValidNode(int i, int j) const { return IsValid(At(i, j)); }
    // Whether cell (i, j), corners (i, j) to (i + 1, j + 1), lies inside the window with
    // four valid corners: only such cells carry contour segments.
    bool IsFullCell(int i, int j) const
    {
        if (i < i0 || j < j0 || i >= i1 || j >= j1)
            return false;
        if (!hasBlanks)
            return true;
        const double* row = m_values + static_cast<size_t>(j) * NI + i;
        return IsValid(row[0]) && IsValid(row[1]) && IsValid(row[NI]) && IsValid(row[NI + 1]);
    }

    // One pass over the values, split into bands run side by side: the smallest and
    // largest valid value of each run of kRunLength i-edges of every row (the run's nodes
    // and the node after it), the blank nodes in scan order, and whether a valid node
    // equals one of the sorted levels. False when memory lacks.
    bool Survey(const std::vector<double>& sortedLevels, int threads, bool& nodeOnLevel);
    // Whether a level may cut an i-edge of run r of row j: the level lies inside the
    // run's range (true without ranges).
    bool RunMayCross(int r, int j, double level) const
    {
        if (runRanges.empty())
            return true;
        const size_t k = (size_t(j) * size_t(runsPerRow) + size_t(r)) * 2;
        return runRanges[k] < level && level < runRanges[k + 1];
    }
    // Whether a level may cut an edge between two nodes of rows jFirst to jLast and
    // columns iFirst to iLast: it lies inside the union of the ranges of the runs that
    // hold those nodes (true without ranges).
    bool BlockMayCross(int iFirst, int iLast, int jFirst, int jLast, double level) const;
    static constexpr int kRunLength = 128;

    // The window as the truncations of its double bounds, clamped into the grid.
    void SetWindow(double firstLower, double firstUpper, double secondLower, double secondUpper);

    int NI = 0;
    int NJ = 0;
    int i0 = 0;
    int i1 = 0;
    int j0 = 0;
    int j1 = 0;
    double valueMin = 0.0;
    double valueMax = 1.0;
    // Kept for the record's layout; nothing reads it.
    bool flag = true;
    double firstUpper = 0.0;
    double firstLower = 0.0;
    double secondUpper = 0.0;
    double secondLower = 0.0;
    double blank;
    // The holder's own copy, when it has one.
    std::unique_ptr<double[]> nodes;

    // Filled by Survey: the blank nodes as j * NI + i, ascending, and whether there are any.
    std::vector<qint64> blankNodes;
    bool hasBlanks = true;
    int runsPerRow = 0;
    std::vector<double> runRanges;

private:
    const double* m_values = nullptr;
};

// Reports the failed allocation of a working array of the tracers.
void OvReportContourMemoryLack();
