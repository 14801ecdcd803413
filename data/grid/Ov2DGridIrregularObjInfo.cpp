/*
 * Extends the grid info with a type check on copying and a version record of its own; the other
 * behaviour comes from the base class.
 */
#include "Ov2DGridIrregularObjInfo.h"

#include "OvSerializeHelpers.h"

Ov2DGridIrregularObjInfo::Ov2DGridIrregularObjInfo() = default;

Ov2DGridIrregularObjInfo::~Ov2DGridIrregularObjInfo() = default;

bool Ov2DGridIrregularObjInfo::Copy(OvDataObjectInfo* source)
{
    if (!dynamic_cast<Ov2DGridIrregularObjInfo*>(source))
        return false;
    return Ov2DGridObjInfo::Copy(source);
}

bool Ov2DGridIrregularObjInfo::Serialize(OrveArchive& ar)
{
    // The base part comes first in the archive, so storing and loading must keep this order.
    if (!Ov2DGridObjInfo::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "Ov2DGridIrregularObjInfo");
}

OvHistgram& Ov2DGridIrregularObjInfo::GetHistgram()
{
    return histogram;
}

bool Ov2DGridIrregularObjInfo::IsValid() const
{
    return Ov2DGridObjInfo::IsValid();
}
