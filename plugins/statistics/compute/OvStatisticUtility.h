#pragma once

#include "OvTDataMatrix2D.h"

#include <QtGlobal>

#include <memory>

class OvStatSurfaceParam;
class OvSurface;

// What the statistics generators share: the result surface on the source's geometry,
// its value range, and the counts of blank nodes over rectangles.
class OvStatisticUtility
{
public:
    virtual ~OvStatisticUtility();

    // A new surface on the source's geometry and info, named from the parameters, with
    // the default blank value and every node stored blank, so that it has its data file
    // from the start; null for a missing or invalid source or when the nodes cannot be stored.
    static OvSurface* CreateOutputSurface(OvSurface* source, const OvStatSurfaceParam* param);
    // Reads the surface's nodes, stores the range of those that are not blank (as below)
    // and writes the nodes back; false without nodes or when a read or write fails.
    static bool UpdateValueRange(OvSurface* surface);
    // Stores values in the surface with the value range of its nodes that are not blank
    // (farther than 1e-20 from the blank value); with none the range stays invalid and a
    // Warning names the surface. Nodes that are not finite numbers are made blank first.
    static bool UpdateValueRange(OvSurface* surface, OvTDataMatrix2D<double>& values);
    // Reads a surface's values; false when there are none.
    static bool ReadValues(OvSurface* surface, OvTDataMatrix2D<double>& values);

    // Row-pointer arrays: rows rowLo..rowHi, each indexed colLo..colHi (bounds not below 0),
    // over one block of doubles left unset; null when the bounds are empty or the memory
    // is refused. Free2DArray takes the same bounds.
    static double** Alloc2DArray(int rowLo, int rowHi, int colLo, int colHi);
    static void Free2DArray(double** array, int rowLo, int rowHi, int colLo, int colHi);
    // Row i takes the values of row i + 1, for i = 0 .. count - 2, over cols values (a row
    // window moving down by one row).
    static void ShiftRowsUp(double** rows, int count, int cols);
};

// Counts of blank nodes over any rectangle of a grid in constant time, from a summed
// table of (rows + 1) x (cols + 1) counts. Empty (every count 0) when the grid has no blank.
class OvBlankCounts
{
public:
    // A node is blank when its distance to blank is below tolerance (or equal with 0).
    // False when the table cannot be allocated ("Fail to allocate ..." is posted).
    bool Build(const double* values, int rows, int cols, double blank, double tolerance);
    // Blank nodes in rows [r0, r1] and columns [c0, c1], clipped to the grid.
    qint64 Count(int r0, int r1, int c0, int c1) const;
    bool HasBlanks() const { return m_table != nullptr; }

private:
    std::unique_ptr<qint32[]> m_table;
    int m_rows = 0;
    int m_cols = 0;
};
