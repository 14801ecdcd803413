#pragma once

#include "OvEventsLog.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <new>
#include <utility>

// A block of nx * ny * nz cells; the cell (i, j, k) is data[(k * ny + j) * nx + i].
//
// Sizes are checked in 64-bit arithmetic against a cell cap before anything is
// allocated: on a 64-bit system with overcommit a huge request would succeed and
// the fill loop would get the process killed instead of failing here.
template <class T>
class OvTDataMatrix3D
{
public:
    explicit OvTDataMatrix3D(T fill = T()) : fillValue(fill) {}
    OvTDataMatrix3D(const OvTDataMatrix3D& other) : fillValue(other.fillValue) { copyCells(other); }
    OvTDataMatrix3D(OvTDataMatrix3D&& other) noexcept : fillValue(other.fillValue) { takeCells(other); }
    // The fill value is this matrix's own; only the counts and cells are taken.
    OvTDataMatrix3D& operator=(const OvTDataMatrix3D& other)
    {
        if (this != &other)
            copyCells(other);
        return *this;
    }
    virtual ~OvTDataMatrix3D() { Release(); }

    // Replaces the cells by nx * ny * nz cells set to the fill value. A request above
    // the cell cap, or one the system cannot satisfy, leaves the matrix empty and
    // posts "Fail to allocate memory to 3D data matrix.". A zero count gives an empty matrix.
    bool Create(quint32 countX, quint32 countY, quint32 countZ)
    {
        Release();
        const quint64 cells = CellCount(countX, countY, countZ);
        if (cells == 0)
            return true;
        T* block = nullptr;
        if (cells <= GetMaxCells() && cells <= quint64(SIZE_MAX / sizeof(T)))
            block = new (std::nothrow) T[size_t(cells)];
        if (!block) {
            OutputEventsLog(
                OvEventsLog::eCritical,
                QCoreApplication::translate("OvTDataMatrix3D", "Fail to allocate memory to 3D data matrix."));
            return false;
        }
        std::fill(block, block + cells, fillValue);
        data = block;
        nx = countX;
        ny = countY;
        nz = countZ;
        return true;
    }

    void Release()
    {
        delete[] data;
        data = nullptr;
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

    // Largest number of cells Create allocates.
    static quint64 GetMaxCells() { return s_maxCells.load(); }
    static void SetMaxCells(quint64 cells) { s_maxCells.store(cells); }

    T* data = nullptr;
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
            std::copy(other.data, other.data + other.GetCellCount(), data);
    }

    void takeCells(OvTDataMatrix3D& other)
    {
        data = std::exchange(other.data, nullptr);
        nx = std::exchange(other.nx, 0);
        ny = std::exchange(other.ny, 0);
        nz = std::exchange(other.nz, 0);
    }

    static inline std::atomic<quint64> s_maxCells{quint64(1) << 31};
};
