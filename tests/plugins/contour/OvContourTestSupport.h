/*
 * Builds a regular grid surface from a function of the node indices, with its geometry, value
 * range and blank nodes filled in consistently for the contour tests.
 */
#pragma once

#include "OvSurface.h"
#include "OvSurfaceInfo.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

constexpr double kOvTestBlank = 1.70141e38;

// A surface over (x0, y0)..(x1, y1) whose node (i, j) holds f(i, j); values equal to
// kOvTestBlank are its blank nodes.
inline std::unique_ptr<OvSurface> ovContourTestSurface(quint32 cols, quint32 rows, double x0, double y0, double x1,
                                                       double y1, const std::function<double(int, int)>& f)
{
    auto surface = std::make_unique<OvSurface>();
    surface->SetID(OvObject::CreateUniqueID());
    surface->SetName(QStringLiteral("Top Brent"));
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    info->colCount = cols;
    info->rowCount = rows;
    // The corners follow from these lines: the origin is (x0, y0), the columns end at (x1, y0) and
    // the rows at (x0, y1), so the grid is not rotated.
    info->xMin = info->originX = info->rowEndX = x0;
    info->yMin = info->originY = info->colEndY = y0;
    info->xMax = info->colEndX = x1;
    info->yMax = info->rowEndY = y1;
    info->invalidValue = kOvTestBlank;
    OvTDataMatrix2D<double> matrix;
    matrix.invalidValue = kOvTestBlank;
    matrix.Create(cols, rows);
    // The start values lie outside normal data, so the first node with a value replaces both. At
    // least one node must not be blank, or they stay as the range.
    double low = 1e308, high = -1e308;
    for (quint32 j = 0; j < rows; ++j)
        for (quint32 i = 0; i < cols; ++i) {
            const double v = f(int(i), int(j));
            matrix.At(i, j) = v;
            if (v != kOvTestBlank) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
    info->dataMin = low;
    info->dataMax = high;
    info->limit.SetLimit(x0, y0, low, x1, y1, high);
    surface->SetInvalidValue(kOvTestBlank);
    surface->SetGridDataArray(matrix);
    return surface;
}
