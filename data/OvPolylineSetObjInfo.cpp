/*
 * Copies and stores the info through Ov3DObjectInfo, refusing a source of another type, and
 * appends its own version mark when serialized.
 */
#include "OvPolylineSetObjInfo.h"

#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvPolylineSetObjInfo, Ov3DObjectInfo, 192)

bool OvPolylineSetObjInfo::Copy(OvDataObjectInfo* source)
{
    return dynamic_cast<OvPolylineSetObjInfo*>(source) && Ov3DObjectInfo::Copy(source);
}

bool OvPolylineSetObjInfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectInfo::Serialize(ar) && OvSerializeVersion(ar, this, "OvPolylineSetObjInfo");
}
