/*
 * Copies and stores contour metadata through the base info, adding a type check and a version
 * record.
 */
#include "OvContourInfo.h"

#include "OvSerializeHelpers.h"

bool OvContourInfo::Copy(OvDataObjectInfo* source)
{
    return dynamic_cast<OvContourInfo*>(source) && Ov3DObjectInfo::Copy(source);
}

bool OvContourInfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectInfo::Serialize(ar) && OvSerializeVersion(ar, this, "OvContourInfo");
}
