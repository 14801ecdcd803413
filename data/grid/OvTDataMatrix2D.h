#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// Largest number of cells a value matrix may hold. Counts come from files and
// user input, and on a 64-bit system with overcommit an oversized allocation
// succeeds and the first fill gets the process killed, so requests are checked
// against this cap and the machine's memory before allocating.
quint64 OvGetMatrixCellCap();
// Sets the cap (0 restores the default); returns the previous one.
quint64 OvSetMatrixCellCap(quint64 cells);
// True when cells cells of cellBytes bytes each may be allocated.
bool OvMatrixAllocationAllowed(quint64 cells, quint64 cellBytes);
// Posts "Fail to allocate memory to 2D data matrix." to the events log.
void OvReportMatrixAllocationFailure();

// cells uninitialised cells after the checks above; null, with nothing posted,
// when they refuse or the system has no memory. Zero cells give a block of none.
template <class T>
std::unique_ptr<T[]> OvAllocateMatrixCells(quint64 cells)
{
    if (!OvMatrixAllocationAllowed(cells, sizeof(T)))
        return nullptr;
    return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(cells)]);
}

// The value matrix of a regular grid: cols x rows cells, row 0 first and within a
// row column 0 first, and the value that marks a cell as blank. Validity is exact
// comparison with invalidValue (a NaN cell therefore counts as valid).
template <class T>
class OvTDataMatrix2D
{
public:
    OvTDataMatrix2D() = default;
    OvTDataMatrix2D(const OvTDataMatrix2D& other) : invalidValue(other.invalidValue) { copyCells(other); }
    OvTDataMatrix2D(OvTDataMatrix2D&& other) noexcept
        : data(std::move(other.data)), invalidValue(other.invalidValue), cols(std::exchange(other.cols, 0)),
          rows(std::exchange(other.rows, 0))
    {
    }
    // Deep copy; on an allocation failure this matrix ends up empty.
    OvTDataMatrix2D& operator=(const OvTDataMatrix2D& other)
    {
        if (this == &other)
            return *this;
        invalidValue = other.invalidValue;
        copyCells(other);
        return *this;
    }
    OvTDataMatrix2D& operator=(OvTDataMatrix2D&& other) noexcept
    {
        if (this != &other) {
            data = std::move(other.data);
            cols = std::exchange(other.cols, 0);
            rows = std::exchange(other.rows, 0);
            invalidValue = other.invalidValue;
        }
        return *this;
    }
    virtual ~OvTDataMatrix2D() = default;

    size_t GetCellCount() const { return static_cast<size_t>(cols) * rows; }
    bool IsValidCell(size_t i) const { return !(data[i] == invalidValue); }
    T& At(quint32 col, quint32 row) { return data[static_cast<size_t>(row) * cols + col]; }
    const T& At(quint32 col, quint32 row) const { return data[static_cast<size_t>(row) * cols + col]; }

    // New cells, all blank. Zero dimensions give an allocated array of no cells.
    bool Create(quint32 newCols, quint32 newRows)
    {
        if (!CreateForOverwrite(newCols, newRows))
            return false;
        std::fill(data.get(), data.get() + GetCellCount(), invalidValue);
        return true;
    }

    // New cells left unset, for a caller that writes every one of them at once
    // (a whole-file read): the blank fill would only be overwritten.
    bool CreateForOverwrite(quint32 newCols, quint32 newRows)
    {
        Release();
        data = OvAllocateMatrixCells<T>(static_cast<quint64>(newCols) * newRows);
        if (!data) {
            OvReportMatrixAllocationFailure();
            return false;
        }
        cols = newCols;
        rows = newRows;
        return true;
    }

    void Release()
    {
        data.reset();
        cols = 0;
        rows = 0;
    }

    // Re-marks the blanks; without cells the marker stays as it is.
    void SetInvalidValue(T v)
    {
        if (!data)
            return;
        const size_t n = GetCellCount();
        for (size_t i = 0; i < n; ++i) {
            if (data[i] == invalidValue)
                data[i] = v;
        }
        invalidValue = v;
    }

    // The arithmetic keeps blanks blank. A result that is not a finite number (an overflow,
    // or a value that was not finite) becomes blank too, so that no later statistic meets
    // an infinity; each returns how many valid cells that blanked.
    size_t AddConstant(T v)
    {
        return applyScalar(v, [](T a, T b) { return a + b; });
    }
    size_t MultiplyConstant(T v)
    {
        return applyScalar(v, [](T a, T b) { return a * b; });
    }

    size_t Add(const OvTDataMatrix2D& other)
    {
        return applyMatrix(other, [](T a, T b, T& r) { r = a + b; return true; });
    }
    size_t Subtract(const OvTDataMatrix2D& other)
    {
        return applyMatrix(other, [](T a, T b, T& r) { r = a - b; return true; });
    }
    size_t Multiply(const OvTDataMatrix2D& other)
    {
        return applyMatrix(other, [](T a, T b, T& r) { r = a * b; return true; });
    }
    size_t Divide(const OvTDataMatrix2D& other)
    {
        return applyMatrix(other, [](T a, T b, T& r) {
            if (b == T(0))
                return false;
            r = a / b;
            return true;
        });
    }

    // Sill replacements: every valid cell beyond sill becomes value; blanks stay.
    void ReplaceLarger(T sill, T value)
    {
        replaceWhere([sill](T v) { return v > sill; }, value);
    }
    void ReplaceLargerEqual(T sill, T value)
    {
        replaceWhere([sill](T v) { return v >= sill; }, value);
    }
    void ReplaceLess(T sill, T value)
    {
        replaceWhere([sill](T v) { return v < sill; }, value);
    }
    void ReplaceLessEqual(T sill, T value)
    {
        replaceWhere([sill](T v) { return v <= sill; }, value);
    }

    // Largest valid cell; the lowest finite value when every cell is blank.
    T GetMaxValue() const
    {
        if (!data)
            return invalidValue;
        T result = std::numeric_limits<T>::lowest();
        const size_t n = GetCellCount();
        for (size_t i = 0; i < n; ++i) {
            if (IsValidCell(i) && result < data[i])
                result = data[i];
        }
        return result;
    }
    // Smallest valid cell; the largest finite value when every cell is blank.
    T GetMinValue() const
    {
        if (!data)
            return invalidValue;
        T result = std::numeric_limits<T>::max();
        const size_t n = GetCellCount();
        for (size_t i = 0; i < n; ++i) {
            if (IsValidCell(i) && data[i] < result)
                result = data[i];
        }
        return result;
    }

    // The cells, cols x rows, owned; null when none are allocated.
    std::unique_ptr<T[]> data;
    T invalidValue = std::numeric_limits<T>::max();
    quint32 cols = 0;
    quint32 rows = 0;

private:
    // Replaces the cells by a copy of other's; empty when other has none or the
    // allocation fails.
    void copyCells(const OvTDataMatrix2D& other)
    {
        Release();
        if (other.data && CreateForOverwrite(other.cols, other.rows))
            std::copy(other.data.get(), other.data.get() + other.GetCellCount(), data.get());
    }

    static bool finite(T v)
    {
        if constexpr (std::is_floating_point_v<T>)
            return std::isfinite(v);
        else
            return true;
    }

    template <class Op>
    size_t applyScalar(T v, Op op)
    {
        if (!data)
            return 0;
        const size_t n = GetCellCount();
        const bool blankAll = (v == invalidValue);
        size_t blanked = 0;
        for (size_t i = 0; i < n; ++i) {
            if (blankAll || !IsValidCell(i)) {
                data[i] = invalidValue;
                continue;
            }
            const T r = op(data[i], v);
            if (finite(r)) {
                data[i] = r;
            } else {
                data[i] = invalidValue;
                ++blanked;
            }
        }
        return blanked;
    }

    template <class Op>
    size_t applyMatrix(const OvTDataMatrix2D& other, Op op)
    {
        if (other.cols != cols || other.rows != rows || !data || !other.data)
            return 0;
        const size_t n = GetCellCount();
        size_t blanked = 0;
        for (size_t i = 0; i < n; ++i) {
            T result;
            if (!IsValidCell(i) || !other.IsValidCell(i) || !op(data[i], other.data[i], result)) {
                data[i] = invalidValue;
            } else if (finite(result)) {
                data[i] = result;
            } else {
                data[i] = invalidValue;
                ++blanked;
            }
        }
        return blanked;
    }

    template <class Beyond>
    void replaceWhere(Beyond beyond, T value)
    {
        if (!data)
            return;
        const size_t n = GetCellCount();
        for (size_t i = 0; i < n; ++i) {
            if (IsValidCell(i) && beyond(data[i]))
                data[i] = value;
        }
    }
};
