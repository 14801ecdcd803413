#pragma once

#include "OvEstimatorGrid.h"
#include "OvTDataMatrix2D.h"

#include <functional>

// Fills a node matrix row by row through an estimator, rows spread over several
// threads, each with its own clone of the estimator. Every node is computed the same
// way whatever the thread, so the result is identical to a single-threaded run.
class OvGridRowRunner
{
public:
    enum class Outcome { eDone, eInterrupted, eOutOfMemory };

    // Asked before every node, by each row thread (so it must be safe to call from any thread);
    // true stops the run.
    std::function<bool()> isInterrupted;
    // Told in the calling thread how many rows are finished, before the count of nodes that
    // includes them, so that the two agree when the nodes are told.
    std::function<void(quint64 rowsDone)> rowsDone;
    // Told in the calling thread how many nodes are estimated, as they are (every 20 ms at most
    // with several threads), and the whole count at the end: a row of nodes that each solve a
    // large system takes minutes.
    std::function<void(quint64 nodesDone)> nodesDone;
    // 0: as many threads as the machine has cores.
    int threadCount = 0;

    // Node (c, r) at (xMin + c * dx, yMin + r * dy) goes to matrix.At(c, r); the matrix
    // must have the parameter's column and row counts.
    // With a deviation matrix of the same size, each node's standard deviation goes there.
    Outcome Run(OvEstimatorGrid& estimator, const OvEstimatorGridParam& param, OvTDataMatrix2D<double>& matrix,
                OvTDataMatrix2D<double>* deviation = nullptr) const;
};
