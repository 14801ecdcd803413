/*
 * Adds to the regular grid its own info type, a type check ahead of copying and a version record
 * after the grid's data.
 */
#include "OvRegularSlice.h"

#include "OvRegularSliceInfo.h"
#include "OvSerializeHelpers.h"

OvRegularSlice::OvRegularSlice() = default;

OvRegularSlice::~OvRegularSlice() = default;

OvDataObjectInfo* OvRegularSlice::createObjectInfo()
{
    return new OvRegularSliceInfo;
}

OvRegularSliceInfo* OvRegularSlice::GetSliceObjInfo()
{
    return dynamic_cast<OvRegularSliceInfo*>(GetDataObjInfo());
}

bool OvRegularSlice::Copy(OvDataObject* source)
{
    // The check runs first, so a refused source never reaches the grid copy.
    return validCopySource<OvRegularSlice, OvRegularSliceInfo>(source) && Ov2DGridRegularObj::Copy(source);
}

bool OvRegularSlice::Serialize(OrveArchive& ar)
{
    if (!Ov2DGridRegularObj::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvRegularSlice");
}
