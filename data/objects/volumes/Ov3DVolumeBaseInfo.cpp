#include "Ov3DVolumeBaseInfo.h"

#include "OrveArchive.h"
#include "OvProject.h"
#include "OvSerializeHelpers.h"

Ov3DVolumeBaseInfo::Ov3DVolumeBaseInfo() = default;

Ov3DVolumeBaseInfo::~Ov3DVolumeBaseInfo() = default;

Ov3DVolumeBaseInfo& Ov3DVolumeBaseInfo::operator=(const Ov3DVolumeBaseInfo& other)
{
    if (this != &other) {
        Ov3DObjectInfo::operator=(other);
        nx = other.nx;
        ny = other.ny;
        nz = other.nz;
    }
    return *this;
}

bool Ov3DVolumeBaseInfo::Copy(OvDataObjectInfo* source)
{
    auto* info = dynamic_cast<Ov3DVolumeBaseInfo*>(source);
    if (!info || !Ov3DObjectInfo::Copy(source))
        return false;
    nx = info->nx;
    ny = info->ny;
    nz = info->nz;
    return true;
}

bool Ov3DVolumeBaseInfo::IsValid() const
{
    return IsDataMaxMinValid() && nx > 0 && ny > 0 && nz > 0;
}

OvHistgram& Ov3DVolumeBaseInfo::GetHistgram()
{
    // The histogram is never computed from the voxels; the lookup only brings the
    // owner into memory, reading it from its object file when it was not read yet.
    if (!histogram.IsAvailable() && IsValid() && dataMin != dataMax) {
        if (OvProject* project = GetProject())
            project->FindDataObj(objectID);
    }
    return histogram;
}

bool Ov3DVolumeBaseInfo::Serialize(OrveArchive& ar)
{
    if (!Ov3DObjectInfo::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "Ov3DVolumeBaseInfo"))
        return false;
    if (ar.IsStoring()) {
        ar << quint64(nx) << quint64(ny) << quint64(nz);
        return ar.IsOk();
    }
    quint64 counts[3] = {0, 0, 0};
    ar >> counts[0] >> counts[1] >> counts[2];
    if (!ar.IsOk())
        return false;
    // The counts are 32-bit values widened on writing; a larger one is damage, not a count.
    for (quint64 count : counts) {
        if (count > 0xFFFFFFFFull) {
            OvReportSerializeError(this, "Ov3DVolumeBaseInfo");
            return false;
        }
    }
    nx = quint32(counts[0]);
    ny = quint32(counts[1]);
    nz = quint32(counts[2]);
    return true;
}
