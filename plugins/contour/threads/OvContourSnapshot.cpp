/*
 * Copies a surface's grid values, geometry and value range into plain members, and tests value
 * arrays for a node that is not blank.
 */
#include "OvContourSnapshot.h"

#include "OvSurface.h"
#include "OvSurfaceInfo.h"

#include <cmath>
#include <new>

bool OvSurfaceSnapshot::Take(OvSurface& surface)
{
    OvSurfaceInfo* info = surface.GetSurfaceObjInfo();
    // The negated comparisons refuse NaN limits too.
    if (!info || info->colCount == 0 || info->rowCount == 0 || !(info->xMax >= info->xMin) ||
        !(info->yMax >= info->yMin))
        return false;
    OvTDataMatrix2D<double> matrix;
    if (!surface.GetGridDataArray(matrix) || !matrix.data || matrix.cols != info->colCount ||
        matrix.rows != info->rowCount || matrix.GetCellCount() == 0)
        return false;
    try {
        values.assign(matrix.data.get(), matrix.data.get() + matrix.GetCellCount());
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Set only after the values are copied, so a failed copy leaves these fields unchanged.
    columns = matrix.cols;
    rows = matrix.rows;
    blank = info->invalidValue;
    xMin = info->xMin;
    yMin = info->yMin;
    dx = info->GetColSpace();
    dy = info->GetRowSpace();
    valueMin = info->dataMin;
    valueMax = info->dataMax;
    return true;
}

bool OvContourHasValidNode(const double* values, size_t count, double blank, double tolerance)
{
    for (size_t k = 0; k < count; ++k) {
        // A NaN value fails this test and so does not count as valid; an empty array gives false.
        if (std::fabs(values[k] - blank) >= tolerance)
            return true;
    }
    return false;
}
