#include "OvSurfaceInfo.h"

#include "OrveArchive.h"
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
    if (ar.IsStoring()) {
        ar << xMin << yMin << xMax << yMax;
        return ar.IsOk();
    }
    double bounds[4] = {0.0, 0.0, 0.0, 0.0};
    ar >> bounds[0] >> bounds[1] >> bounds[2] >> bounds[3];
    if (!ar.IsOk())
        return false;
    xMin = bounds[0];
    yMin = bounds[1];
    xMax = bounds[2];
    yMax = bounds[3];
    return true;
}

bool OvSurfaceInfo::IsValid() const
{
    return Ov2DGridRegularObjInfo::IsValid() && xMax >= xMin && yMax >= yMin;
}

double OvSurfaceInfo::GetColSpace() const
{
    return colCount <= 1 ? 0.0 : (xMax - xMin) / (colCount - 1);
}

double OvSurfaceInfo::GetRowSpace() const
{
    return rowCount <= 1 ? 0.0 : (yMax - yMin) / (rowCount - 1);
}

double OvSurfaceInfo::GetColsLength() const
{
    return xMax - xMin;
}

double OvSurfaceInfo::GetRowsLength() const
{
    return yMax - yMin;
}
