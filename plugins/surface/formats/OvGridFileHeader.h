#pragma once

#include "OvTDataMatrix2D.h"

#include <QString>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

// What a grid file says about its grid, every number as the double the file holds:
// node counts, node extents (column 0 at xMin, row 0 at yMin), the value range of the
// values that are not blank, and the blank value. A reader that takes a file as far as
// it goes leaves a remark in notice for its caller to post. An extent the file does not
// give stays not a number, so that such a header is refused rather than placed at 0.
struct OvGridFileHeader
{
    quint32 cols = 0;
    quint32 rows = 0;
    double xMin = std::numeric_limits<double>::quiet_NaN();
    double xMax = std::numeric_limits<double>::quiet_NaN();
    double yMin = std::numeric_limits<double>::quiet_NaN();
    double yMax = std::numeric_limits<double>::quiet_NaN();
    double zMin = DBL_MAX;
    double zMax = -DBL_MAX;
    double blank = 1.70141e38;
    QString notice;

    // Whether nodes can stand from min to max: both ends finite numbers, and the span
    // between them too (-1e308 to 1e308 is past the largest double), so that every node
    // spacing along it is finite as well.
    static bool IsPlaceableExtent(double min, double max)
    {
        return std::isfinite(min) && std::isfinite(max) && std::isfinite(max - min);
    }

    // Whether the header places its nodes: a header whose extent is missing, no number,
    // infinite or too wide is damaged, whatever else it holds. A reversed or empty extent
    // is the file's own affair.
    bool HasPlaceableExtent() const { return IsPlaceableExtent(xMin, xMax) && IsPlaceableExtent(yMin, yMax); }

    // The extent a header's text gives: a number too large for a double is the infinity it
    // reads as, and a text that is no number is not a number, so that either is refused.
    static double ExtentOf(const QString& text)
    {
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        return ok || std::isinf(value) ? value : std::numeric_limits<double>::quiet_NaN();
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
