/*
 * Keeps a magnetic survey's values out of the object file and in memory only while handles need
 * them. Loading and saving pass through m_side, which supplies the file name, and
 * OvMagneticProspectVolumeFile, which reads or writes that file for a handle. The lines are shared
 * by the attached handles and are dropped when the last one detaches. Counts come from the info,
 * so they are available without loading any values.
 */
#include "OvMagneticProspectVolume.h"

#include "OrveArchive.h"
#include "OvMagneticProspectVolumeFile.h"
#include "OvMagneticProspectVolumeInfo.h"
#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvMagneticProspectVolume, Ov3DObject, sizeof(OvMagneticProspectVolume))

OvMagneticProspectVolume::OvMagneticProspectVolume() = default;

OvMagneticProspectVolume::~OvMagneticProspectVolume()
{
    ReleaseVolumeData();
    // The handles are not owned: each still attached is told to let go of this volume, not
    // deleted.
    for (OvMagneticVolumeData* handle : m_handles)
        handle->Detach();
    m_handles.clear();
}

OvDataObjectInfo* OvMagneticProspectVolume::createObjectInfo()
{
    return new OvMagneticProspectVolumeInfo;
}

OvMagneticProspectVolumeInfo* OvMagneticProspectVolume::GetMagneticVolumeObjInfo()
{
    return dynamic_cast<OvMagneticProspectVolumeInfo*>(GetDataObjInfo());
}

QString OvMagneticProspectVolume::getMagneticVolumeFileName() const
{
    return m_side.GetPermanentFileName(GetID());
}

void OvMagneticProspectVolume::GetDataObjDataFiles(QStringList& files)
{
    m_side.AppendDataFiles(GetID(), files);
}

void OvMagneticProspectVolume::GetDataObjValueFiles(QStringList& files)
{
    m_side.AppendValueFiles(files);
}

quint32 OvMagneticProspectVolume::GetStationCount()
{
    OvMagneticProspectVolumeInfo* info = GetMagneticVolumeObjInfo();
    // The mask makes the narrowing explicit: a count of 4294967297 (2^32 + 1) comes back as 1.
    return info ? quint32(info->stationCount & 0xFFFFFFFFu) : 0;
}

quint32 OvMagneticProspectVolume::GetLineCount()
{
    OvMagneticProspectVolumeInfo* info = GetMagneticVolumeObjInfo();
    return info ? quint32(info->lineCount & 0xFFFFFFFFu) : 0;
}

quint32 OvMagneticProspectVolume::GetSliceCount()
{
    OvMagneticProspectVolumeInfo* info = GetMagneticVolumeObjInfo();
    return info ? quint32(info->sliceCount & 0xFFFFFFFFu) : 0;
}

bool OvMagneticProspectVolume::LoadVolumeData(OvMagneticVolumeData* handle)
{
    // Lines already in memory serve every handle, so a second load succeeds without touching the
    // file or the handle passed in.
    if (m_lines)
        return true;
    OvMagneticProspectVolumeFile file;
    return m_side.ReadValues(GetID(), [&](const QString& name) { return file.ReadVolumeFile(name, handle); });
}

bool OvMagneticProspectVolume::SaveVolumeData(OvMagneticVolumeData* handle)
{
    OvMagneticProspectVolumeFile file;
    // The side file object picks the name and learns from the returned bool whether the write
    // succeeded.
    return m_side.WriteValues(GetID(), [&](const QString& name) { return file.WriteVolumeFile(name, handle); });
}

void OvMagneticProspectVolume::ReleaseVolumeData()
{
    m_lines.reset();
}

void OvMagneticProspectVolume::SetSharedLines(std::unique_ptr<OvMagneticLineList> lines)
{
    if (lines.get() != m_lines.get())
        m_lines = std::move(lines);
}

void OvMagneticProspectVolume::AttachVolumeData(OvMagneticVolumeData* handle)
{
    // Each handle is listed once, however often it attaches, so a single detach is enough to
    // remove it.
    if (handle && !m_handles.contains(handle))
        m_handles.append(handle);
}

void OvMagneticProspectVolume::DetachVolumeData(OvMagneticVolumeData* handle)
{
    // A handle that is not listed leaves here, before the emptiness test, so a stray or repeated
    // detach cannot release the lines.
    if (!handle || !m_handles.removeOne(handle))
        return;
    if (m_handles.isEmpty())
        ReleaseVolumeData();
}

bool OvMagneticProspectVolume::Copy(OvDataObject* source)
{
    auto* volume = validCopySource<OvMagneticProspectVolume, OvMagneticProspectVolumeInfo>(source);
    if (!volume || !Ov3DObject::Copy(source))
        return false;
    // Both ids are passed because the data files of the two volumes are named by object; the info
    // has been copied by the base class at this point.
    return m_side.CopyFrom(volume->m_side, volume->GetID(), GetID());
}

bool OvMagneticProspectVolume::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar) || !OvSerializeVersion(ar, this, "OvMagneticProspectVolume"))
        return false;
    // The newest values replace the side file; a failed move is reported and fails the save.
    if (ar.IsStoring() && !m_side.MoveToPermanent(GetID()))
        return false;
    return ar.IsOk();
}
