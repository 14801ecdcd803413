/*
 * Copies and stores a polyline set through its spatial base, adding a type check, a version record
 * and an info of its own type.
 */
#include "OvPolylineSetObj.h"

#include "OvPolylineSetObjInfo.h"
#include "OvSerializeHelpers.h"

bool OvPolylineSetObj::Copy(OvDataObject* source)
{
    return dynamic_cast<OvPolylineSetObj*>(source) && Ov3DObject::Copy(source);
}

bool OvPolylineSetObj::Serialize(OrveArchive& ar)
{
    return Ov3DObject::Serialize(ar) && OvSerializeVersion(ar, this, "OvPolylineSetObj");
}

OvDataObjectInfo* OvPolylineSetObj::createObjectInfo()
{
    return new OvPolylineSetObjInfo;
}
