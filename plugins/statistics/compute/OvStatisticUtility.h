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
    // the default blank value and no values yet; null for a missing or invalid source.
    static OvSurface* CreateOutputSurface(OvSurface* source, const OvStatSurfaceParam* param);
    // Stores values in the surface with the value range of its nodes that are not blank
    // (farther than 1e-20 from the blank value); with none the range stays invalid and a
    // Warning names the surface.
    static bool UpdateValueRange(OvSurface* surface, const OvTDataMatrix2D<double>& values);
    // Reads a surface's values; false when there are none.
    static bool ReadValues(OvSurface* surface, OvTDataMatrix2D<double>& values);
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
