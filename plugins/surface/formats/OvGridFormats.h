#pragma once

#include "OvGridFileHeader.h"

class OvSurfaceInfo;

// The grid formats by their number (the format dialog's list): header probe, reader and
// writer of each, callable without dialogs.
class OvGridFormats
{
public:
    // Formats 0 to 7 are grids this plug-in reads and writes; 1 and 2 are binary.
    static bool IsGridFormat(int format);
    static bool IsBinary(int format);

    static bool ReadHeader(int format, const QString& fileName, OvGridFileHeader& header, QString& error);
    static bool Read(int format, const QString& fileName, OvGridFileHeader& header, OvTDataMatrix2D<double>& values,
                     QString& error, const OvGridProgress& progress = OvGridProgress());
    static bool Write(int format, const QString& fileName, const OvTDataMatrix2D<double>& values,
                      const OvSurfaceInfo& info, const QString& name, QString& error);
};
