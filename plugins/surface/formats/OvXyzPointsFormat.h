#pragma once

#include "OvTDataMatrix2D.h"

#include <QString>

class OvSurfaceInfo;

// ASCII XYZ points: "x y z \r\n" for each node whose value lies in the info's value
// range, row by row from the row of least y, every number with the digits that read
// back the same double.
class OvXyzPointsFormat
{
public:
    // False with why in error, the earlier file kept; opened (when given) tells whether the
    // file could be opened at all.
    static bool Write(const QString& fileName, const OvTDataMatrix2D<double>& values, const OvSurfaceInfo& info,
                      QString& error, bool* opened = nullptr);
};
