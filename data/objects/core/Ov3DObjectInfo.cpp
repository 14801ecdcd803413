/*
 * Adds value range, blank value and axis names to the general metadata. Assignment and Copy share
 * one field list, and archiving writes the base record, a version and then these fields.
 */
#include "Ov3DObjectInfo.h"

#include "OrveArchive.h"
#include "OvSerializeHelpers.h"

Ov3DObjectInfo::Ov3DObjectInfo() = default;

Ov3DObjectInfo::~Ov3DObjectInfo() = default;

// A new field must be added here and in both branches of Serialize.
void Ov3DObjectInfo::copyOwnFields(const Ov3DObjectInfo& source)
{
    dataMax = source.dataMax;
    dataMin = source.dataMin;
    invalidValue = source.invalidValue;
    extraFlag = source.extraFlag;
    axisNameX = source.axisNameX;
    axisNameY = source.axisNameY;
    axisNameZ = source.axisNameZ;
}

Ov3DObjectInfo& Ov3DObjectInfo::operator=(const Ov3DObjectInfo& other)
{
    if (this != &other) {
        OvDataObjectInfo::operator=(other);
        copyOwnFields(other);
    }
    return *this;
}

bool Ov3DObjectInfo::Copy(OvDataObjectInfo* source)
{
    auto* info = dynamic_cast<Ov3DObjectInfo*>(source);
    // The kind is checked first, so a null or foreign source changes nothing.
    if (!info || !OvDataObjectInfo::Copy(source))
        return false;
    copyOwnFields(*info);
    return true;
}

bool Ov3DObjectInfo::IsValid() const
{
    // Fresh info is invalid: its minimum is DBL_MAX and its maximum -DBL_MAX.
    return IsDataMaxMinValid();
}

bool Ov3DObjectInfo::Serialize(OrveArchive& ar)
{
    if (!OvDataObjectInfo::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "Ov3DObjectInfo"))
        return false;
    if (ar.IsStoring())
        ar << dataMin << dataMax << invalidValue << extraFlag << axisNameX << axisNameY << axisNameZ;
    else
        ar >> dataMin >> dataMax >> invalidValue >> extraFlag >> axisNameX >> axisNameY >> axisNameZ;
    return ar.IsOk();
}
