#pragma once

#include "OvTDataMatrix2D.h"

#include <QString>

#include <functional>

class OvSurfaceInfo;

// The five header lines of a Surfer ASCII grid as the file writes them: the texts
// are kept digit for digit, so the load page passes them on unrounded.
struct OvDsaaGridHeader
{
    QString colCount;
    QString rowCount;
    QString xMin;
    QString xMax;
    QString yMin;
    QString yMax;
    QString zMin;
    QString zMax;
};

// Surfer ASCII grids (DSAA): "DSAA", the node counts, the x, y and value ranges, then
// the values row by row from the row of least y. Reading, writing and the header probe
// need no dialog; the messages they return name the file.
class OvDsaaGridFormat
{
public:
    // The blank of Surfer and its peers: only this value marks a blank node to them.
    static constexpr double kSurferBlank = 1.70141e38;

    // Called once per completed row with its percentage; returning false stops the read.
    using RowProgress = std::function<bool(int percent)>;

    // This format's words for a damaged header, naming the file.
    static QString DamagedHeader(const QString& fileName);
    // The header of the file; false with the message box text in error.
    static bool ReadHeader(const QString& fileName, OvDsaaGridHeader& header, QString& error);

    // The cols x rows values after the header, into a new matrix whose blank marker is
    // the largest double (cells holding no number keep it). False with the events-log
    // text in error; an empty error means there is nothing more to report: the progress
    // callback stopped the read, or the matrix reported that its memory was refused.
    static bool ReadValues(const QString& fileName, quint32 cols, quint32 rows, OvTDataMatrix2D<double>& values,
                           QString& error, const RowProgress& progress = RowProgress());

    // Finds the blank value of freshly read values and widens [zMin, zMax] to the values
    // that are not blank: values at Surfer's blank are blank, else the first value clearly
    // outside the header's range; cells without a number become blank too. The matrix's
    // blank marker becomes that value.
    static double SettleBlankValue(OvTDataMatrix2D<double>& values, double& zMin, double& zMax);

    // Writes the values over the info's geometry. Blank nodes, values outside the info's
    // value range and values that are not numbers are written as Surfer's blank; every
    // number is written with the digits that read back the same double. The file is
    // replaced only when everything was written.
    static bool Write(const QString& fileName, const OvTDataMatrix2D<double>& values, const OvSurfaceInfo& info,
                      QString& error);
};
