#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

// The node values a grid tracer reads, and the index window that takes part. Node (i, j),
// i the column or station and j the row or line, lies at j * NI + i: the source matrix's
// own order, so a grid is copied without a transpose and rows are scanned in memory order.
class OvContourGridData
{
public:
    explicit OvContourGridData(double blankValue) : blank(blankValue) {}

    // Copies NI x NJ values; false, with "Lacks of Memory." in the events log, when the
    // copy cannot be had, and false for a null source or negative counts.
    bool SetNodes(const double* source);
    void FreeNodes() { nodes.reset(); }

    double At(int i, int j) const { return nodes[static_cast<size_t>(j) * NI + i]; }
    bool IsValid(double z) const { return qAbs(blank - z) >= 1e-6; }

    // The smallest and largest valid value of each run of kRunLength i-edges of every row
    // (the run's nodes and the node after it), so that a scan for crossings passes over
    // runs a level does not cut. Taken from the current node values; false when memory lacks.
    bool BuildRunRanges();
    // Whether the level lies strictly inside the range of run r of row j (true without ranges).
    bool RunMayCross(int r, int j, double level) const
    {
        if (runRanges.empty())
            return true;
        const size_t k = (size_t(j) * size_t(runsPerRow) + size_t(r)) * 2;
        return runRanges[k] < level && level < runRanges[k + 1];
    }
    static constexpr int kRunLength = 64;

    // The window as the truncations of its double bounds, clamped into the grid.
    void SetWindow(double firstLower, double firstUpper, double secondLower, double secondUpper);

    int NI = 0;
    int NJ = 0;
    int i0 = 0;
    int i1 = 0;
    int j0 = 0;
    int j1 = 0;
    double blank;
    std::unique_ptr<double[]> nodes;
    int runsPerRow = 0;
    std::vector<double> runRanges;
};

// Reports the failed allocation of a working array of the tracers.
void OvReportContourMemoryLack();
