#include "OvContourGridData.h"

#include "OvEventsLog.h"
#include "OvTDataMatrix2D.h"

#include <QObject>

#include <algorithm>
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
    nodes.reset();
    const quint64 count = quint64(NI) * quint64(NJ);
    nodes = OvAllocateMatrixCells<double>(count);
    if (!nodes && count > 0) {
        OvReportContourMemoryLack();
        return false;
    }
    std::copy(source, source + count, nodes.get());
    return true;
}

void OvContourGridData::SetWindow(double firstLower, double firstUpper, double secondLower, double secondUpper)
{
    auto clampIndex = [](double bound, int count, int outside) {
        const double t = std::trunc(bound);
        return (t >= 0 && t <= count - 1) ? int(t) : outside;
    };
    i0 = clampIndex(firstLower, NI, 0);
    i1 = clampIndex(firstUpper, NI, NI - 1);
    j0 = clampIndex(secondLower, NJ, 0);
    j1 = clampIndex(secondUpper, NJ, NJ - 1);
}

bool OvContourGridData::BuildRunRanges()
{
    runRanges.clear();
    runsPerRow = 0;
    if (!nodes || NI < 2 || NJ < 1)
        return true;
    runsPerRow = (NI - 1 + kRunLength - 1) / kRunLength;
    try {
        runRanges.resize(size_t(runsPerRow) * size_t(NJ) * 2);
    } catch (const std::bad_alloc&) {
        runRanges.clear();
        runsPerRow = 0;
        return false;
    }
    for (int j = 0; j < NJ; ++j) {
        const double* row = nodes.get() + size_t(j) * size_t(NI);
        for (int r = 0; r < runsPerRow; ++r) {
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
        }
    }
    return true;
}
