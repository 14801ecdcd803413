#include "OvTDataMatrix2D.h"

#include "OvEventsLog.h"

#include <QCoreApplication>

#include <atomic>

#include <unistd.h>

namespace {

// 2^31 cells: 16 GiB of doubles, far above any survey grid and below what a
// 64-bit size computation could wrap.
constexpr quint64 kDefaultCellCap = quint64(1) << 31;

std::atomic<quint64> g_cellCap{kDefaultCellCap};

quint64 physicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<quint64>(pages) * static_cast<quint64>(pageSize);
}

} // namespace

quint64 OvGetMatrixCellCap()
{
    return g_cellCap.load();
}

quint64 OvSetMatrixCellCap(quint64 cells)
{
    return g_cellCap.exchange(cells == 0 ? kDefaultCellCap : cells);
}

bool OvMatrixAllocationAllowed(quint64 cells, quint64 cellBytes)
{
    if (cells > g_cellCap.load())
        return false;
    if (cellBytes != 0 && cells > std::numeric_limits<size_t>::max() / cellBytes)
        return false;
    // Overcommit would let a request beyond the machine's memory succeed and the
    // fill that follows kill the process.
    const quint64 memory = physicalMemoryBytes();
    return memory == 0 || cells * cellBytes <= memory;
}

void OvReportMatrixAllocationFailure()
{
    OutputEventsLog(OvEventsLog::eCritical,
                    QCoreApplication::translate("OvTDataMatrix2D", "Fail to allocate memory to 2D data matrix."));
}

template class OvTDataMatrix2D<double>;
