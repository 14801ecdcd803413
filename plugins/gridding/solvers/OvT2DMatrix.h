#pragma once

#include "OvLinearSolvers.h"

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// Leaves the elements a vector grows by uninitialised: a system of thousands of samples takes its
// memory page by page as its build writes it, in takes that ask whether the run is still wanted.
template <class T>
struct OvUninitialisedAllocator : std::allocator<T>
{
    template <class U>
    struct rebind
    {
        using other = OvUninitialisedAllocator<U>;
    };
    OvUninitialisedAllocator() = default;
    template <class U>
    OvUninitialisedAllocator(const OvUninitialisedAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// A dense row-major matrix: element (row i, column j) at i * columns + j.
template <class T>
class OvT2DMatrix
{
public:
    virtual ~OvT2DMatrix() = default;

    // columns x rows elements, all zero.
    void Create(quint32 columns, quint32 rows)
    {
        Allocate(columns, rows);
        std::fill(m_data.begin(), m_data.end(), T(0));
    }
    // columns x rows elements with no value yet, for a build that writes every one of them: no
    // pass over the memory comes before the build, which takes it as it writes.
    void Allocate(quint32 columns, quint32 rows)
    {
        m_columns = columns;
        m_rows = rows;
        // Storage that was used before is kept for the next system: only a larger one asks for more.
        m_data.resize(static_cast<size_t>(columns) * rows);
    }
    T& At(quint32 row, quint32 column) { return m_data[static_cast<size_t>(row) * m_columns + column]; }
    const T& At(quint32 row, quint32 column) const { return m_data[static_cast<size_t>(row) * m_columns + column]; }
    quint32 GetColumns() const { return m_columns; }
    quint32 GetRows() const { return m_rows; }

private:
    std::vector<T, OvUninitialisedAllocator<T>> m_data;
    quint32 m_columns = 0;
    quint32 m_rows = 0;
};

// LU decomposition in place with scaled partial pivoting (on equal candidates the last
// wins): L below the diagonal with a unit diagonal, U on and above it, the pivot rows
// in index and the row-swap parity. False for a matrix that is not square, a row or
// column with no non-zero entry, or a pivot of at most 1e-12 in the equilibrated matrix
// (each row, then each column, divided by its largest magnitude): singular whatever
// the scale of the rows and columns. The updates run on every core; stop is asked at
// least once per column, and true there ends the work with false (the matrix half done).
// progress is told, in the calling thread, the percent of the work done as it grows.
bool LUDecompose(OvT2DMatrix<double>& matrix, std::vector<quint32>& index, int& parity,
                 const OvStopCheck& stop = OvStopCheck(), const OvPercentReport& progress = OvPercentReport());
// Copies the part above the diagonal of the leading order x order block below it, on every core
// for a large block, tile by tile so that both sides are read and written in cache. A symmetric
// system is built faster so: rows filled right of the diagonal only, then mirrored. false when
// stop said so on the way.
bool MirrorUpperTriangle(OvT2DMatrix<double>& matrix, quint32 order, const OvStopCheck& stop = OvStopCheck());
// Solves the decomposed system for b in place. A system of thousands of rows asks stop now and
// then; true there ends the work with false (b half done).
bool LUBackSubstitute(const OvT2DMatrix<double>& matrix, const std::vector<quint32>& index, std::vector<double>& b,
                      const OvStopCheck& stop = OvStopCheck());
