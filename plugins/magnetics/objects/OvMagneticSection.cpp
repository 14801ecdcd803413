/*
 * Describes one cut through a magnetic volume by an orientation, kept in the info, and an index,
 * kept in the object itself. The link to the volume exists twice: as a guarded pointer for this
 * session and as the info's parent id, which the lookup uses when the pointer is empty.
 */
#include "OvMagneticSection.h"

#include "OrveArchive.h"
#include "OvMagneticProspectVolume.h"
#include "OvMagneticSectionInfo.h"
#include "OvProject.h"
#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvMagneticSection, Ov3DObject, sizeof(OvMagneticSection))

OvMagneticSection::OvMagneticSection() = default;

OvMagneticSection::~OvMagneticSection() = default;

OvDataObjectInfo* OvMagneticSection::createObjectInfo()
{
    return new OvMagneticSectionInfo;
}

void OvMagneticSection::SetOrientation(int orientation)
{
    if (auto* info = dynamic_cast<OvMagneticSectionInfo*>(GetDataObjInfo()))
        info->orientation = orientation;
}

int OvMagneticSection::GetOrientation()
{
    auto* info = dynamic_cast<OvMagneticSectionInfo*>(GetDataObjInfo());
    // Without a section info the answer is 0, which callers cannot tell from a stored orientation
    // of 0.
    return info ? info->orientation : 0;
}

void OvMagneticSection::SetMagneticVolume(OvMagneticProspectVolume* volume)
{
    m_pVolume = volume;
    // Pointer and parent id change together; clearing the volume sets the id to 0, which
    // GetMagneticVolume reads as no volume.
    if (OvDataObjectInfo* info = GetDataObjInfo())
        info->parentID = volume ? volume->GetID() : 0;
}

OvMagneticProspectVolume* OvMagneticSection::GetMagneticVolume()
{
    if (m_pVolume)
        return m_pVolume;
    OvProject* project = GetProject();
    OvDataObjectInfo* info = GetDataObjInfo();
    if (!project || !info || info->parentID == 0)
        return nullptr;
    // The result is not kept in m_pVolume, so the search repeats on each call until
    // SetMagneticVolume is used. An object of another kind under that id gives null.
    return dynamic_cast<OvMagneticProspectVolume*>(project->FindDataObj(info->parentID));
}

bool OvMagneticSection::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar) || !OvSerializeVersion(ar, this, "OvMagneticSection"))
        return false;
    if (ar.IsStoring()) {
        ar << m_nSectionIndex;
        return ar.IsOk();
    }
    qint32 index = 0;
    ar >> index;
    if (!ar.IsOk())
        return false;
    // The index is taken over as read, with no check against the volume's counts.
    m_nSectionIndex = index;
    return true;
}

bool OvMagneticSection::Copy(OvDataObject* source)
{
    auto* section = validCopySource<OvMagneticSection, OvMagneticSectionInfo>(source);
    if (!section || !Ov3DObject::Copy(source))
        return false;
    m_nSectionIndex = section->m_nSectionIndex;
    return true;
}
