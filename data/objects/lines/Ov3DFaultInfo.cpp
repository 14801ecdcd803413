/*
 * Accepts only fault metadata as a copy source and adds a version of its own after the base
 * class's record.
 */
#include "Ov3DFaultInfo.h"

#include "OvSerializeHelpers.h"

bool Ov3DFaultInfo::Copy(OvDataObjectInfo* source)
{
    return dynamic_cast<Ov3DFaultInfo*>(source) && Ov3DObjectInfo::Copy(source);
}

bool Ov3DFaultInfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectInfo::Serialize(ar) && OvSerializeVersion(ar, this, "Ov3DFaultInfo");
}
