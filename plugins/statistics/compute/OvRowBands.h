#pragma once

#include <functional>

// Runs a computation over the rows of a grid in fixed bands of rows spread over the
// machine's cores. The bands do not depend on the number of threads, so a computation
// whose band starts afresh gives the same result however many cores run it. The calling
// thread reports progress meanwhile and may stop the run.
class OvRowBands
{
public:
    // Computes rows [firstRow, endRow); called from several threads at once.
    using Work = std::function<void(int firstRow, int endRow)>;
    // Rows done so far and in all; false asks the run to stop. Called in the calling thread.
    using Progress = std::function<bool(int doneRows, int totalRows)>;

    static constexpr int kBandRows = 32;

    // Rows [firstRow, endRow) in bands of bandRows; false when stopped, or when a band
    // could not get its working memory.
    static bool Run(int firstRow, int endRow, const Work& work, const Progress& progress = Progress(),
                    int bandRows = kBandRows);
};
