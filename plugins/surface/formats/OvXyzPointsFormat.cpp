/*
 * Writes a grid as plain points, working out each node's position from the info's minimum and
 * spacings. Blank and out-of-range nodes leave no line, so the grid's shape cannot be told from
 * the line count.
 */
#include "OvXyzPointsFormat.h"

#include "OvGridFileWriter.h"
#include "OvSurfaceInfo.h"

bool OvXyzPointsFormat::Write(const QString& fileName, const OvTDataMatrix2D<double>& values,
                              const OvSurfaceInfo& info, QString& error, bool* opened)
{
    OvGridFileWriter out(fileName);
    const bool open = out.Open(error);
    if (opened)
        *opened = open;
    if (!open)
        return false;
    const double dx = info.GetColSpace();
    const double dy = info.GetRowSpace();
    for (quint32 r = 0; r < values.rows; ++r) {
        for (quint32 c = 0; c < values.cols; ++c) {
            const double z = values.data[size_t(r) * values.cols + c];
            // The range test is negated so that a value that is not a number is skipped as well.
            if (!(z >= info.dataMin && z <= info.dataMax) || z == values.invalidValue)
                continue;
            out.AppendExact(info.xMin + c * dx);
            out.Append(" ");
            out.AppendExact(info.yMin + r * dy);
            out.Append(" ");
            out.AppendExact(z);
            out.Append(" \r\n");
        }
    }
    return out.Commit(error);
}
