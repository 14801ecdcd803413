/*
 * Keeps the bounds of an axis-parallel grid and measures its lengths from them, so the inherited
 * spacing and index code follows the bounds.
 */
#include "OvSurfaceInfo.h"

#include "OvSerializeHelpers.h"

OvSurfaceInfo::OvSurfaceInfo() = default;

OvSurfaceInfo::~OvSurfaceInfo() = default;

void OvSurfaceInfo::copyOwnFields(const OvSurfaceInfo& source)
{
    xMin = source.xMin;
    yMin = source.yMin;
    xMax = source.xMax;
    yMax = source.yMax;
}

OvSurfaceInfo& OvSurfaceInfo::operator=(const OvSurfaceInfo& other)
{
    if (this != &other) {
        Ov2DGridRegularObjInfo::operator=(other);
        copyOwnFields(other);
    }
    return *this;
}

bool OvSurfaceInfo::Copy(OvDataObjectInfo* source)
{
    auto* info = dynamic_cast<OvSurfaceInfo*>(source);
    if (!info || !Ov2DGridRegularObjInfo::Copy(source))
        return false;
    copyOwnFields(*info);
    return true;
}

bool OvSurfaceInfo::Serialize(OrveArchive& ar)
{
    if (!Ov2DGridRegularObjInfo::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvSurfaceInfo"))
        return false;
    return OvSerializeDoubles(ar, {&xMin, &yMin, &xMax, &yMax});
}

bool OvSurfaceInfo::IsValid() const
{
    // Equal bounds pass, as a grid of one row or column has no extent that way.
    return Ov2DGridRegularObjInfo::IsValid() && xMax >= xMin && yMax >= yMin;
}

double OvSurfaceInfo::GetColsLength() const
{
    // The base class divides this by the intervals: 100 to 200 with 11 columns gives 10. Reversed
    // bounds would make it negative, which IsValid rules out.
    return xMax - xMin;
}

double OvSurfaceInfo::GetRowsLength() const
{
    return yMax - yMin;
}
