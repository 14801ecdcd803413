/*
 * Stores, loads and copies the grid size and control points of an electric section. The point
 * count is written ahead of the points so that loading can size its list. Loaded values go to
 * locals first and reach the fields only when the whole record has been read.
 */
#include "OvElectricProspectSectionInfo.h"

#include "OrveArchive.h"
#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvElectricProspectSectionInfo, Ov3DObjectInfo, sizeof(OvElectricProspectSectionInfo))

OvElectricProspectSectionInfo::OvElectricProspectSectionInfo() = default;

OvElectricProspectSectionInfo::~OvElectricProspectSectionInfo() = default;

bool OvElectricProspectSectionInfo::Serialize(OrveArchive& ar)
{
    if (!Ov3DObjectInfo::Serialize(ar) || !OvSerializeVersion(ar, this, "OvElectricProspectSectionInfo"))
        return false;
    if (ar.IsStoring()) {
        // The vector decides the count: saving refreshes the field, so a stale controlPointCount
        // never reaches the file.
        controlPointCount = qint32(controlPoints.size());
        ar << cols << rows << controlPointCount;
        for (const Ov2DPoint& p : controlPoints)
            ar << p.x << p.y;
        return ar.IsOk();
    }
    qint32 readCols = 0, readRows = 0, count = 0;
    ar >> readCols >> readRows >> count;
    // The sign test comes before the cast to size_t below, where -1 would become an enormous
    // length. Three points need 48 bytes left.
    if (!ar.IsOk() || count < 0 || !ar.CanRead(count, 16))
        return false;
    std::vector<Ov2DPoint> points(static_cast<size_t>(count));
    for (Ov2DPoint& p : points)
        ar >> p.x >> p.y;
    if (!ar.IsOk())
        return false;
    // The sizes are taken over without a range check here; OvElectricProspectSection::Serialize
    // rejects sizes that are not positive.
    cols = readCols;
    rows = readRows;
    controlPointCount = count;
    controlPoints = std::move(points);
    return true;
}

bool OvElectricProspectSectionInfo::Copy(OvDataObjectInfo* source)
{
    // A null source or one of another kind gives null here and is refused before any field
    // changes.
    auto* info = dynamic_cast<OvElectricProspectSectionInfo*>(source);
    if (!info || !Ov3DObjectInfo::Copy(source))
        return false;
    cols = info->cols;
    rows = info->rows;
    controlPoints = info->controlPoints;
    controlPointCount = info->controlPointCount;
    return true;
}
