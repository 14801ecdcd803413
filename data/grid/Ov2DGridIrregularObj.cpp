/*
 * Narrows the grid object to irregular info: createObjectInfo supplies that type, the getter casts
 * to it, and Copy and Serialize add their own step to the base class's.
 */
#include "Ov2DGridIrregularObj.h"

#include "Ov2DGridIrregularObjInfo.h"
#include "OvSerializeHelpers.h"

Ov2DGridIrregularObj::Ov2DGridIrregularObj() = default;

Ov2DGridIrregularObj::~Ov2DGridIrregularObj() = default;

bool Ov2DGridIrregularObj::Copy(OvDataObject* source)
{
    // The type check comes first, so a refused source never reaches the base copy.
    return validCopySource<Ov2DGridIrregularObj, Ov2DGridIrregularObjInfo>(source) && Ov2DGridObj::Copy(source);
}

void Ov2DGridIrregularObj::GetDataObjDataFiles(QStringList& files)
{
    Ov2DGridObj::GetDataObjDataFiles(files);
}

bool Ov2DGridIrregularObj::Serialize(OrveArchive& ar)
{
    if (!Ov2DGridObj::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "Ov2DGridIrregularObj");
}

Ov2DGridIrregularObjInfo* Ov2DGridIrregularObj::GetIrregularGridObjInfo()
{
    return dynamic_cast<Ov2DGridIrregularObjInfo*>(GetDataObjInfo());
}

OvDataObjectInfo* Ov2DGridIrregularObj::createObjectInfo()
{
    return new Ov2DGridIrregularObjInfo;
}
