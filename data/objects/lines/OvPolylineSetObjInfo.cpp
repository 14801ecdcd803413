/*
 * Copies and stores polyline set metadata through the base info, with a type check and its own
 * version record.
 */
#include "OvPolylineSetObjInfo.h"

#include "OvSerializeHelpers.h"

bool OvPolylineSetObjInfo::Copy(OvDataObjectInfo* source)
{
    return dynamic_cast<OvPolylineSetObjInfo*>(source) && Ov3DObjectInfo::Copy(source);
}

bool OvPolylineSetObjInfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectInfo::Serialize(ar) && OvSerializeVersion(ar, this, "OvPolylineSetObjInfo");
}
