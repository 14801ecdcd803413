/*
 * Holds a grid's node values, either copied or read in place, and condenses them so that stretches
 * a level cannot cut are ruled out cheaply. The row and column counts must be set before nodes are
 * copied, the window is set or the survey runs, since all three compute from them. The survey
 * reads whichever array is current and fills the run ranges and the blank list; once values change
 * it has to run again, or the crossing tests answer for the old ones.
 */
#include "OvContourGridData.h"

#include "OvContourLevelRunner.h"
#include "OvEventsLog.h"
#include "OvTDataMatrix2D.h"

#include <QObject>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>

void OvReportContourMemoryLack()
{
    OutputEventsLog(OvEventsLog::eCritical, QObject::tr("Lacks of Memory."));
}

bool OvContourGridData::SetNodes(const double* source)
{
    if (!source || NI < 0 || NJ < 0)
        return false;
    // The old copy goes before the new one is allocated, so the two never take memory together;
    // source must therefore not point into the current copy.
    FreeNodes();
    const quint64 count = quint64(NI) * quint64(NJ);
    nodes = OvAllocateMatrixCells<double>(count);
    // A zero row or column count needs no cells, so a null result is a failure only when count is
    // above zero.
    if (!nodes && count > 0) {
        OvReportContourMemoryLack();
        return false;
    }
    std::copy(source, source + count, nodes.get());
    m_values = nodes.get();
    return true;
}

void OvContourGridData::UseNodes(const double* source)
{
    nodes.reset();
    m_values = source;
}

void OvContourGridData::FreeNodes()
{
    nodes.reset();
    m_values = nullptr;
}

void OvContourGridData::SetWindow(double firstLowerBound, double firstUpperBound, double secondLowerBound,
                                  double secondUpperBound)
{
    firstLower = firstLowerBound;
    firstUpper = firstUpperBound;
    secondLower = secondLowerBound;
    secondUpper = secondUpperBound;
    // Bounds are cut toward zero, and one outside the grid, or not a number, falls back to the
    // given index: with NI = 10, first bounds of 2.9 and 12 give i0 = 2 and i1 = 9.
    auto clampIndex = [](double bound, int count, int outside) {
        const double t = std::trunc(bound);
        return (t >= 0 && t <= count - 1) ? int(t) : outside;
    };
    i0 = clampIndex(firstLower, NI, 0);
    i1 = clampIndex(firstUpper, NI, NI - 1);
    j0 = clampIndex(secondLower, NJ, 0);
    j1 = clampIndex(secondUpper, NJ, NJ - 1);
}

bool OvContourGridData::Survey(const std::vector<double>& sortedLevels, int threads, bool& nodeOnLevel)
{
    nodeOnLevel = false;
    runRanges.clear();
    blankNodes.clear();
    runsPerRow = 0;
    hasBlanks = false;
    if (!m_values || NI < 1 || NJ < 1)
        return true;
    // Rounded up so that the last edges get a run too: NI = 300 has 299 edges and (299 + 127) /
    // 128 = 3 runs, over nodes 0 to 128, 128 to 256 and 256 to 299.
    runsPerRow = NI > 1 ? (NI - 1 + kRunLength - 1) / kRunLength : 0;
    // Rows in bands, several bands a worker, so that uneven rows even out.
    const int bands = std::min(NJ, 4 * OvContourWorkerCount(NJ, threads));
    std::vector<std::vector<qint64>> bandBlanks(static_cast<size_t>(bands));
    std::atomic<bool> onLevel{false};
    std::atomic<bool> failed{false};
    try {
        runRanges.resize(size_t(runsPerRow) * size_t(NJ) * 2);
    } catch (const std::bad_alloc&) {
        runRanges.clear();
        runsPerRow = 0;
        return false;
    }
    const double* levels = sortedLevels.data();
    const size_t levelCount = sortedLevels.size();
    auto isLevel = [levels, levelCount](double z) { return std::binary_search(levels, levels + levelCount, z); };
    auto band = [&](int b, int) {
        // Consecutive bands meet without gap or overlap: 10 rows in 4 bands start at 0, 2, 5 and
        // 7. No two bands write the same slots of runRanges, so no lock is needed.
        const int first = int(qint64(NJ) * b / bands), last = int(qint64(NJ) * (b + 1) / bands);
        std::vector<qint64>& blanks = bandBlanks[size_t(b)];
        try {
            for (int j = first; j < last; ++j) {
                const double* row = m_values + size_t(j) * size_t(NI);
                for (int i = 0; i < NI; ++i) {
                    if (!IsValid(row[i]))
                        blanks.push_back(qint64(j) * NI + i);
                }
                for (int r = 0; r < runsPerRow; ++r) {
                    // A run with only blank nodes keeps low above high, so no level can lie inside
                    // it.
                    double low = std::numeric_limits<double>::infinity(), high = -low;
                    const int end = std::min(NI - 1, (r + 1) * kRunLength);
                    for (int i = r * kRunLength; i <= end; ++i) {
                        const double z = row[i];
                        if (IsValid(z)) {
                            low = std::min(low, z);
                            high = std::max(high, z);
                        }
                    }
                    const size_t k = (size_t(j) * size_t(runsPerRow) + size_t(r)) * 2;
                    runRanges[k] = low;
                    runRanges[k + 1] = high;
                    // A level inside the run's closed range may equal one of its nodes.
                    if (levelCount > 0 && !onLevel.load(std::memory_order_relaxed) && low <= levels[levelCount - 1] &&
                        high >= levels[0]) {
                        // Only when the first level not below low is also not above high can a
                        // node match, which spares most runs the search at each node.
                        const double* at = std::lower_bound(levels, levels + levelCount, low);
                        if (at != levels + levelCount && *at <= high) {
                            for (int i = r * kRunLength; i <= end; ++i) {
                                if (IsValid(row[i]) && isLevel(row[i])) {
                                    onLevel = true;
                                    break;
                                }
                            }
                        }
                    }
                }
                // A single column has no runs, so its nodes are compared with the levels here.
                if (NI == 1 && levelCount > 0 && IsValid(row[0]) && isLevel(row[0]))
                    onLevel = true;
            }
        } catch (const std::bad_alloc&) {
            // An exception leaving a helper thread would end the program, so the failure is passed
            // on as a flag.
            failed = true;
        }
    };
    OvRunContourLevels(bands, threads, band, nullptr, nullptr);
    try {
        size_t total = 0;
        for (const auto& b : bandBlanks)
            total += b.size();
        blankNodes.reserve(total);
        // Joining the lists in band order keeps the node numbers ascending.
        for (const auto& b : bandBlanks)
            blankNodes.insert(blankNodes.end(), b.begin(), b.end());
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    if (failed) {
        runRanges.clear();
        blankNodes.clear();
        runsPerRow = 0;
        // With the blank list lost, blanks are assumed, so that IsFullCell goes on testing the
        // corners itself.
        hasBlanks = true;
        return false;
    }
    hasBlanks = !blankNodes.empty();
    nodeOnLevel = onLevel;
    return true;
}

bool OvContourGridData::BlockMayCross(int iFirst, int iLast, int jFirst, int jLast, double level) const
{
    if (runRanges.empty())
        return true;
    const int rFirst = std::clamp(std::max(iFirst, 0) / kRunLength, 0, runsPerRow - 1);
    // The clamp matters when the last node starts no run of its own: with NI = 129, node 128
    // divides to run 1 but belongs to run 0, the only one.
    const int rLast = std::clamp(std::min(iLast, NI - 1) / kRunLength, 0, runsPerRow - 1);
    // The ranges are merged before the test because an edge between rows can cross a level that
    // neither row's range holds: rows spanning 1 to 2 and 5 to 6 have level 3 between them.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (int j = std::max(jFirst, 0); j <= std::min(jLast, NJ - 1); ++j) {
        const double* range = runRanges.data() + (size_t(j) * size_t(runsPerRow) + size_t(rFirst)) * 2;
        for (int r = rFirst; r <= rLast; ++r, range += 2) {
            low = std::min(low, range[0]);
            high = std::max(high, range[1]);
        }
    }
    return low < level && level < high;
}
