/*
 * Carries the two slice parameters through assignment, copying and the archive, each time after
 * the regular grid info has handled its own part.
 */
#include "OvRegularSliceInfo.h"

#include "OrveArchive.h"
#include "OvSerializeHelpers.h"

OvRegularSliceInfo::OvRegularSliceInfo() = default;

OvRegularSliceInfo::~OvRegularSliceInfo() = default;

OvRegularSliceInfo& OvRegularSliceInfo::operator=(const OvRegularSliceInfo& other)
{
    if (this != &other) {
        Ov2DGridRegularObjInfo::operator=(other);
        sliceKind = other.sliceKind;
        sliceValue = other.sliceValue;
    }
    return *this;
}

bool OvRegularSliceInfo::Copy(OvDataObjectInfo* source)
{
    auto* info = dynamic_cast<OvRegularSliceInfo*>(source);
    // A null source or one of another kind is refused before any field changes.
    if (!info || !Ov2DGridRegularObjInfo::Copy(source))
        return false;
    sliceKind = info->sliceKind;
    sliceValue = info->sliceValue;
    return true;
}

bool OvRegularSliceInfo::Serialize(OrveArchive& ar)
{
    if (!Ov2DGridRegularObjInfo::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvRegularSliceInfo"))
        return false;
    // Both branches must keep the same order, or saved slices would be read back wrongly.
    if (ar.IsStoring())
        ar << sliceKind << sliceValue;
    else
        ar >> sliceKind >> sliceValue;
    return ar.IsOk();
}
