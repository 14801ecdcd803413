/*
 * Copies a polyline and replaces z at each vertex for which a surface grid gives a value. Drape
 * first checks that the matrix fits the surface's counts, then asks ValueAt about one vertex after
 * another. ValueAt turns x and y into a fractional column and row and blends the four nodes around
 * that position.
 */
#include "OvPolylineDrape.h"

#include "OvSurfaceInfo.h"

#include <algorithm>
#include <cmath>

bool OvPolylineDrape::ValueAt(const OvSurfaceInfo& info, const OvTDataMatrix2D<double>& values, double x, double y,
                              double& z)
{
    const quint32 cols = values.cols, rows = values.rows;
    const double dx = info.GetColSpace(), dy = info.GetRowSpace();
    // One row or one column has no cell to interpolate in.
    if (cols < 2 || rows < 2 || !(dx > 0) || !(dy > 0))
        return false;
    const double fc = (x - info.xMin) / dx;
    const double fr = (y - info.yMin) / dy;
    // Written as a negated test so that a NaN position is refused too, before it is converted to
    // an integer.
    if (!(fc >= 0 && fc <= cols - 1 && fr >= 0 && fr <= rows - 1))
        return false;
    // A point on the last column uses the cell before it: with 5 columns and fc = 4, c0 is 3 and
    // tx is 1, so no node beyond the grid is read.
    const auto c0 = std::min(quint32(fc), cols - 2);
    const auto r0 = std::min(quint32(fr), rows - 2);
    const double tx = fc - c0, ty = fr - r0;
    const double weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    const double nodes[4] = {values.At(c0, r0), values.At(c0 + 1, r0), values.At(c0, r0 + 1),
                             values.At(c0 + 1, r0 + 1)};
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        // A node without weight is passed over before its value is tested, so a blank node does
        // not matter to a point on the opposite edge of the cell.
        if (weights[i] == 0.0)
            continue;
        const double v = nodes[i];
        if (!std::isfinite(v) || v == info.invalidValue || v == values.invalidValue)
            return false;
        sum += weights[i] * v;
    }
    z = sum;
    return true;
}

bool OvPolylineDrape::Drape(const Ov3DPolyline& source, const OvSurfaceInfo& info,
                            const OvTDataMatrix2D<double>& values, Ov3DPolyline& result, qint64& draped)
{
    draped = 0;
    if (values.cols != info.colCount || values.rows != info.rowCount || !values.data)
        return false;
    result = source;
    for (Ov3DPoint& point : result) {
        double z = 0.0;
        if (ValueAt(info, values, point.x, point.y, z)) {
            point.z = z;
            ++draped;
        }
    }
    return true;
}
