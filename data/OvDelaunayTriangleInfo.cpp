/*
 * Gives Delaunay triangle information its runtime type, assignment and serialization, with the
 * data itself handled by Ov3DObjectInfo.
 */
#include "OvDelaunayTriangleInfo.h"

#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvDelaunayTriangleInfo, Ov3DObjectInfo, 192)

OvDelaunayTriangleInfo::OvDelaunayTriangleInfo() = default;

OvDelaunayTriangleInfo::~OvDelaunayTriangleInfo() = default;

OvDelaunayTriangleInfo& OvDelaunayTriangleInfo::operator=(const OvDelaunayTriangleInfo& other)
{
    Ov3DObjectInfo::operator=(other);
    return *this;
}

bool OvDelaunayTriangleInfo::Serialize(OrveArchive& ar)
{
    // The base part comes first in the archive; if it fails, the version step is not reached.
    if (!Ov3DObjectInfo::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvDelaunayTriangleInfo");
}
