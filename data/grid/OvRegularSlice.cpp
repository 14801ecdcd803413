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
    auto* slice = dynamic_cast<OvRegularSlice*>(source);
    if (!slice)
        return false;
    auto* info = dynamic_cast<OvRegularSliceInfo*>(slice->GetDataObjInfo());
    if (!info || !info->IsValid())
        return false;
    return Ov2DGridRegularObj::Copy(source);
}

bool OvRegularSlice::Serialize(OrveArchive& ar)
{
    if (!Ov2DGridRegularObj::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvRegularSlice");
}
