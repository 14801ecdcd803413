#include "OvContourGridData.h"

#include "OvEventsLog.h"
#include "OvTDataMatrix2D.h"

#include <QObject>

#include <algorithm>
#include <cmath>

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
