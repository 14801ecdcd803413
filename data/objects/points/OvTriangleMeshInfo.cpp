/*
 * Adds no fields to the base metadata: assignment and storage pass to the base class, with a
 * version record of its own stored after the base part.
 */
#include "OvTriangleMeshInfo.h"

#include "OvSerializeHelpers.h"

OvTriangleMeshInfo::OvTriangleMeshInfo() = default;

OvTriangleMeshInfo::~OvTriangleMeshInfo() = default;

OvTriangleMeshInfo& OvTriangleMeshInfo::operator=(const OvTriangleMeshInfo& other)
{
    Ov3DObjectInfo::operator=(other);
    return *this;
}

bool OvTriangleMeshInfo::Serialize(OrveArchive& ar)
{
    if (!Ov3DObjectInfo::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvTriangleMeshInfo");
}

bool OvTriangleMeshInfo::IsValid() const
{
    // Only the value range is tested.
    return IsDataMaxMinValid();
}
