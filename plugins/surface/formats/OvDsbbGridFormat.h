#pragma once

#include "OvGridFileHeader.h"

class OvSurfaceInfo;

// Surfer 6 binary grids (DSBB): "DSBB", int16 column and row counts, six float64 (x, y and
// value ranges), then float32 values row by row from the row of least y. Counts are
// checked against the file's size before anything is allocated.
// Reading, writing and the header probe need no dialog; their messages name the file.
class OvDsbbGridFormat
{
public:
    // The header's geometry; false with the message in error.
    static bool ReadHeader(const QString& fileName, OvGridFileHeader& header, QString& error);
    // The whole grid: geometry from the header, values into a new matrix whose blank is
    // header.blank, value range from the values. False with the events-log text in error;
    // an empty error means the progress callback stopped the read or the matrix reported
    // its own failure.
    static bool Read(const QString& fileName, OvGridFileHeader& header, OvTDataMatrix2D<double>& values,
                     QString& error, const OvGridProgress& progress = OvGridProgress());
    // Writes the values over the info's geometry; the file is replaced only when all was written.
    static bool Write(const QString& fileName, const OvTDataMatrix2D<double>& values, const OvSurfaceInfo& info,
                      const QString& name, QString& error);
};
