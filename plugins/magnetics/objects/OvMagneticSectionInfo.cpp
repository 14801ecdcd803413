/*
 * Adds the cut's orientation to the common object info and keeps it through saving, loading and
 * copying. The number is stored as it stands, without a range check.
 */
#include "OvMagneticSectionInfo.h"

#include "OrveArchive.h"
#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvMagneticSectionInfo, Ov3DObjectInfo, sizeof(OvMagneticSectionInfo))

OvMagneticSectionInfo::OvMagneticSectionInfo() = default;

OvMagneticSectionInfo::~OvMagneticSectionInfo() = default;

bool OvMagneticSectionInfo::Serialize(OrveArchive& ar)
{
    if (!Ov3DObjectInfo::Serialize(ar) || !OvSerializeVersion(ar, this, "OvMagneticSectionInfo"))
        return false;
    if (ar.IsStoring()) {
        ar << orientation;
        return ar.IsOk();
    }
    // Reading into a local keeps the present orientation when the stream fails.
    qint32 read = 0;
    ar >> read;
    if (!ar.IsOk())
        return false;
    orientation = read;
    return true;
}

bool OvMagneticSectionInfo::Copy(OvDataObjectInfo* source)
{
    auto* info = dynamic_cast<OvMagneticSectionInfo*>(source);
    // A null source, one of another kind or a failed base copy returns before the orientation is
    // touched.
    if (!info || !Ov3DObjectInfo::Copy(source))
        return false;
    orientation = info->orientation;
    return true;
}
