#pragma once

#include "OvGridFileHeader.h"

class OvSurfaceInfo;

// IRAP classic ASCII grids: "-996", the row count and the spacings, the extents, the
// column count with the rotation, seven reserved numbers, then the values row by row from
// the row of least y; 9999900 marks a blank node. Rotated grids are refused.
// Reading, writing and the header probe need no dialog; their messages name the file.
class OvIrapClassicGridFormat
{
public:
    // This format's words for a damaged header, naming the file.
    static QString DamagedHeader(const QString& fileName);
    // The header's geometry as the file gives it; false with the message in error. Whether
    // its extent places the nodes is left to OvGridFormats, the way in for every other
    // caller: an extent missing or unreadable here comes back as not a number.
    static bool ReadHeader(const QString& fileName, OvGridFileHeader& header, QString& error);
    // The whole grid: geometry from the header, values into a new matrix whose blank is
    // header.blank, value range from the values. False with the events-log text in error;
    // an empty error means the progress callback stopped the read or the matrix reported
    // its own failure. The extent, as above, is OvGridFormats::Read's to check.
    static bool Read(const QString& fileName, OvGridFileHeader& header, OvTDataMatrix2D<double>& values,
                     QString& error, const OvGridProgress& progress = OvGridProgress());
    // Writes the values over the info's geometry; the file is replaced only when all was written.
    static bool Write(const QString& fileName, const OvTDataMatrix2D<double>& values, const OvSurfaceInfo& info,
                      const QString& name, QString& error);
};
