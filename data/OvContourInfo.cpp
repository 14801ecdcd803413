/*
 * Copies and serializes contour information through Ov3DObjectInfo, adding only a type check and a
 * version step.
 */
#include "OvContourInfo.h"

#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvContourInfo, Ov3DObjectInfo, 192)

bool OvContourInfo::Copy(OvDataObjectInfo* source)
{
    // A null or differently typed source returns false before the base copies anything.
    return dynamic_cast<OvContourInfo*>(source) && Ov3DObjectInfo::Copy(source);
}

bool OvContourInfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectInfo::Serialize(ar) && OvSerializeVersion(ar, this, "OvContourInfo");
}
