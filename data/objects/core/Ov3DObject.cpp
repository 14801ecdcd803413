/*
 * Base behaviour for spatial objects, which keep their blank value in the attached info rather
 * than in the object itself; when that info is of another kind, setting the value does nothing and
 * reading it gives the default.
 */
#include "Ov3DObject.h"

#include "Ov3DObjectInfo.h"
#include "OvSerializeHelpers.h"

Ov3DObject::Ov3DObject() = default;

Ov3DObject::~Ov3DObject() = default;

bool Ov3DObject::Copy(OvDataObject* source)
{
    return source ? OvDataObject::Copy(source) : false;
}

void Ov3DObject::GetDataObjDataFiles(QStringList&)
{
}

bool Ov3DObject::Serialize(OrveArchive& ar)
{
    if (!OvDataObject::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "Ov3DObject");
}

void Ov3DObject::SetInvalidValue(double value)
{
    if (Ov3DObjectInfo* info = Get3DDataObjInfo())
        info->invalidValue = value;
}

double Ov3DObject::GetInvalidValue()
{
    Ov3DObjectInfo* info = Get3DDataObjInfo();
    return info ? info->invalidValue : OV_DEFAULT_INVALID_VALUE;
}

Ov3DObjectInfo* Ov3DObject::Get3DDataObjInfo()
{
    return dynamic_cast<Ov3DObjectInfo*>(GetDataObjInfo());
}

OvDataObjectInfo* Ov3DObject::createObjectInfo()
{
    // GetDataObjInfo() calls this on first use, so spatial objects normally get info that passes
    // the cast above.
    return new Ov3DObjectInfo;
}
