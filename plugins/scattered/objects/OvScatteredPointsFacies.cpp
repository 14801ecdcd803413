/*
 * Defines a facies object whose only setting, the plane, lives in its info object.
 */
#include "OvScatteredPointsFacies.h"

#include "OvScatteredPointsFaciesInfo.h"
#include "OvScatteredVersion.h"

OV_IMPLEMENT_RUNTIME(OvScatteredPointsFacies, OvDataObject, sizeof(OvScatteredPointsFacies))

OvScatteredPointsFacies::OvScatteredPointsFacies() = default;

OvScatteredPointsFacies::~OvScatteredPointsFacies() = default;

int OvScatteredPointsFacies::GetFaciesType()
{
    // The 0 cannot be mistaken for a plane, as those count from 1.
    auto* info = dynamic_cast<OvScatteredPointsFaciesInfo*>(GetDataObjInfo());
    return info ? info->m_nFaciesType : 0;
}

bool OvScatteredPointsFacies::Serialize(OrveArchive& ar)
{
    // If the base part fails, the version word is not touched.
    return OvDataObject::Serialize(ar) && OvScatteredVersion(ar);
}

OvDataObjectInfo* OvScatteredPointsFacies::createObjectInfo()
{
    return new OvScatteredPointsFaciesInfo;
}
