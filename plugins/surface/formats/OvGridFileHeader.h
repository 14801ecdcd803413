#pragma once

#include "OvTDataMatrix2D.h"

#include <QString>

#include <cfloat>
#include <cmath>
#include <functional>

// What a grid file says about its grid, every number as the double the file holds:
// node counts, node extents (column 0 at xMin, row 0 at yMin), the value range of the
// values that are not blank, and the blank value. A reader that takes a file as far as
// it goes leaves a remark in notice for its caller to post.
struct OvGridFileHeader
{
    quint32 cols = 0;
    quint32 rows = 0;
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
    double zMin = DBL_MAX;
    double zMax = -DBL_MAX;
    double blank = 1.70141e38;
    QString notice;

    // Whether the node extent is four finite numbers; a header whose extent is not a
    // number or infinite is damaged, whatever else it holds.
    bool HasFiniteExtent() const
    {
        return std::isfinite(xMin) && std::isfinite(xMax) && std::isfinite(yMin) && std::isfinite(yMax);
    }

    // Sets the matrix's blank to blank (cells no value reached become blank, and so do
    // values that are not numbers) and zMin, zMax to the range of the other values.
    void SettleValues(OvTDataMatrix2D<double>& values)
    {
        values.SetInvalidValue(blank);
        zMin = DBL_MAX;
        zMax = -DBL_MAX;
        double* cells = values.data.get();
        const size_t count = values.GetCellCount();
        for (size_t i = 0; i < count; ++i) {
            double& v = cells[i];
            if (!std::isfinite(v))
                v = blank;
            if (v == blank)
                continue;
            zMin = std::min(zMin, v);
            zMax = std::max(zMax, v);
        }
    }
};

// Called once per completed row (or column) with its percentage; returning false stops the read.
using OvGridProgress = std::function<bool(int percent)>;

// Whether a writer treats a node as blank: the surface's blank, close to it, or no number.
inline bool ovIsBlankNode(double v, double blank)
{
    return !std::isfinite(v) || v == blank || std::fabs(v - blank) < 0.001;
}
