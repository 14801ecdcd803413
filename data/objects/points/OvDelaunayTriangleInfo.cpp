/*
 * Adds to the spatial info only a version record after the base part; assignment goes straight to
 * the base, since there are no fields to copy.
 */
#include "OvDelaunayTriangleInfo.h"

#include "OvSerializeHelpers.h"

OvDelaunayTriangleInfo::OvDelaunayTriangleInfo() = default;

OvDelaunayTriangleInfo::~OvDelaunayTriangleInfo() = default;

OvDelaunayTriangleInfo& OvDelaunayTriangleInfo::operator=(const OvDelaunayTriangleInfo& other)
{
    Ov3DObjectInfo::operator=(other);
    return *this;
}

bool OvDelaunayTriangleInfo::Serialize(OrveArchive& ar)
{
    if (!Ov3DObjectInfo::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvDelaunayTriangleInfo");
}
