#pragma once

#include "OvEventsLog.h"
#include "OvTDataMatrix2D.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <utility>

// A block of nx * ny * nz cells; the cell (i, j, k) is data[(k * ny + j) * nx + i].
//
// Sizes are checked in 64-bit arithmetic against the value matrices' cell cap and
// the machine's memory before anything is allocated: on a 64-bit system with
// overcommit a huge request would succeed and the fill loop would get the process
// killed instead of failing here.
template <class T>
class OvTDataMatrix3D
{
public:
    explicit OvTDataMatrix3D(T fill = T()) : fillValue(fill) {}
    OvTDataMatrix3D(const OvTDataMatrix3D& other) : fillValue(other.fillValue) { copyCells(other); }
    OvTDataMatrix3D(OvTDataMatrix3D&& other) noexcept
        : data(std::move(other.data)), fillValue(other.fillValue), nx(std::exchange(other.nx, 0)),
          ny(std::exchange(other.ny, 0)), nz(std::exchange(other.nz, 0))
    {
    }
    // The fill value is this matrix's own; only the counts and cells are taken.
    OvTDataMatrix3D& operator=(const OvTDataMatrix3D& other)
    {
        if (this != &other)
            copyCells(other);
        return *this;
    }
    virtual ~OvTDataMatrix3D() = default;

    // Replaces the cells by nx * ny * nz cells set to the fill value. A request above
    // the cell cap, or one the system cannot satisfy, leaves the matrix empty and
    // posts "Fail to allocate memory to 3D data matrix.". A zero count gives an empty matrix.
    bool Create(quint32 countX, quint32 countY, quint32 countZ)
    {
        Release();
        const quint64 cells = CellCount(countX, countY, countZ);
        if (cells == 0)
            return true;
        data = OvAllocateMatrixCells<T>(cells);
        if (!data) {
            OutputEventsLog(
                OvEventsLog::eCritical,
                QCoreApplication::translate("OvTDataMatrix3D", "Fail to allocate memory to 3D data matrix."));
            return false;
        }
        std::fill(data.get(), data.get() + cells, fillValue);
        nx = countX;
        ny = countY;
        nz = countZ;
        return true;
    }

    void Release()
    {
        data.reset();
        nx = ny = nz = 0;
    }

    void Swap(OvTDataMatrix3D& other) noexcept
    {
        std::swap(data, other.data);
        std::swap(nx, other.nx);
        std::swap(ny, other.ny);
        std::swap(nz, other.nz);
    }

    bool IsEmpty() const { return data == nullptr; }
    quint64 GetCellCount() const { return CellCount(nx, ny, nz); }
    T& At(quint32 i, quint32 j, quint32 k) { return data[(quint64(k) * ny + j) * nx + i]; }
    const T& At(quint32 i, quint32 j, quint32 k) const { return data[(quint64(k) * ny + j) * nx + i]; }

    // The product of three 32-bit counts saturates instead of wrapping around.
    static quint64 CellCount(quint32 countX, quint32 countY, quint32 countZ)
    {
        const quint64 xy = quint64(countX) * countY;
        if (countZ != 0 && xy > UINT64_MAX / countZ)
            return UINT64_MAX;
        return xy * countZ;
    }

    // Largest number of cells Create allocates: the cap of every value matrix.
    static quint64 GetMaxCells() { return OvGetMatrixCellCap(); }
    static void SetMaxCells(quint64 cells) { OvSetMatrixCellCap(cells); }

    // The cells, owned; null when there are none.
    std::unique_ptr<T[]> data;
    T fillValue;
    quint32 nx = 0;
    quint32 ny = 0;
    quint32 nz = 0;

private:
    void copyCells(const OvTDataMatrix3D& other)
    {
        if (nx != other.nx || ny != other.ny || nz != other.nz || !data) {
            if (!Create(other.nx, other.ny, other.nz))
                return;
        }
        if (data && other.data)
            std::copy(other.data.get(), other.data.get() + other.GetCellCount(), data.get());
    }
};
