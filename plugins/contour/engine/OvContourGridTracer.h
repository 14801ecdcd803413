#pragma once

#include "OvContourCurve.h"

#include <functional>
#include <vector>

// Traces every level of one grid: surveys the values once (run ranges, blank nodes),
// finds the boundary rings of the valid region from the unchanged values, and traces the
// levels, several at once. The values are read in place; only when a node equals a level
// are they copied, and such nodes raised off it. Each level is traced on its own, so the
// curves do not depend on the number of threads.
class OvContourGridTracer
{
public:
    // The curves of one level: boundary curves, then closed curves, then other open curves.
    using LevelCurves = std::vector<OvCurveDrawArray>;

    // Asked between levels; true stops the run.
    std::function<bool()> isInterrupted;
    // Told, in the calling thread, how many levels are done.
    std::function<void(int done, int count)> levelsDone;
    // 0: as many threads as the machine has cores.
    int threadCount = 0;

    // The raise of node values that equal a level: a hundredth of the smaller of a
    // twentieth of the value range and the smallest gap between two levels.
    static double NudgeDelta(double valueMin, double valueMax, const std::vector<double>& levels);
    // Raises every value equal to a level by delta, or to the next representable value
    // when delta is lost to rounding, staying below the next level.
    static void NudgeLevelNodes(double* values, size_t count, const std::vector<double>& levels, double delta);

    // values: NI x NJ nodes, node (i, j) at j * NI + i, unchanged and read while Run runs.
    // False when interrupted or when working memory lacks; a level whose working memory
    // lacked gets no curves.
    bool Run(const double* values, int ni, int nj, double blank, double valueMin, double valueMax,
             const std::vector<double>& levels, std::vector<LevelCurves>& result);
};
