/*
 * Builds a surface from a grid header and a matrix of values, and passes a surface's values and
 * geometry to the grid format writers. Read lets OvGridFormats parse the file, then gives header
 * and values to Create; Export goes the other way. Read collects its texts for the caller to post,
 * while Export logs the writer's error itself.
 */
#include "OvGridSurfaceFactory.h"

#include "OvEventsLog.h"
#include "OvGridFormats.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"

#include <QCoreApplication>

std::unique_ptr<OvSurface> OvGridSurfaceFactory::Create(const QString& name, const OvGridFileHeader& header,
                                                        const OvTDataMatrix2D<double>& values)
{
    auto surface = std::make_unique<OvSurface>();
    surface->SetID(OvObject::CreateUniqueID());
    surface->SetName(name);
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    info->colCount = header.cols;
    info->rowCount = header.rows;
    // The grid lies parallel to the axes, so three corners follow from the extent. With x from 0
    // to 100 and y from 0 to 50 the origin is (0, 0), the column end (100, 0) and the row end (0,
    // 50).
    info->xMin = info->originX = info->rowEndX = header.xMin;
    info->yMin = info->originY = info->colEndY = header.yMin;
    info->xMax = info->colEndX = header.xMax;
    info->yMax = info->rowEndY = header.yMax;
    info->dataMin = header.zMin;
    info->dataMax = header.zMax;
    info->limit.SetLimit(header.xMin, header.yMin, header.zMin, header.xMax, header.yMax, header.zMax);
    surface->SetInvalidValue(header.blank);
    if (!surface->SetGridDataArray(values))
        return nullptr;
    return surface;
}

std::unique_ptr<OvSurface> OvGridSurfaceFactory::Read(int format, const QString& fileName, const QString& name,
                                                      const OvGridProgress& progress, QStringList& messages)
{
    OvGridFileHeader header;
    OvTDataMatrix2D<double> values;
    QString error;
    if (!OvGridFormats::Read(format, fileName, header, values, error, progress)) {
        if (!error.isEmpty())
            messages.append(error);
        return nullptr;
    }
    // A notice can come with a successful read, so callers must judge success by the returned
    // pointer and not by an empty message list.
    if (!header.notice.isEmpty())
        messages.append(header.notice);
    auto surface = Create(name, header, values);
    if (!surface)
        messages.append(QCoreApplication::translate("OvTextFileLoadThread",
                                                    "Fail to store the values of surface file [%1].")
                            .arg(fileName));
    return surface;
}

bool OvGridSurfaceFactory::Export(OvSurface* surface, const QString& fileName, int format)
{
    if (!surface || !OvGridFormats::IsGridFormat(format))
        return false;
    OvTDataMatrix2D<double> values;
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    // The writer gets the values and the info side by side, so both must agree on the node counts;
    // an empty matrix is refused too.
    if (!info || !surface->GetGridDataArray(values) || values.GetCellCount() == 0 ||
        values.cols != info->colCount || values.rows != info->rowCount)
        return false;
    QString error;
    if (OvGridFormats::Write(format, fileName, values, *info, surface->GetName(), error))
        return true;
    OutputEventsLog(OvEventsLog::eCritical, error);
    return false;
}
