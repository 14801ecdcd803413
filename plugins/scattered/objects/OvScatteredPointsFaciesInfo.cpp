/*
 * Stores nothing beyond the base record and a version word.
 */
#include "OvScatteredPointsFaciesInfo.h"

#include "OvScatteredVersion.h"

OV_IMPLEMENT_RUNTIME(OvScatteredPointsFaciesInfo, OvDataObjectInfo, sizeof(OvScatteredPointsFaciesInfo))

OvScatteredPointsFaciesInfo::OvScatteredPointsFaciesInfo() = default;

OvScatteredPointsFaciesInfo::~OvScatteredPointsFaciesInfo() = default;

bool OvScatteredPointsFaciesInfo::Serialize(OrveArchive& ar)
{
    return OvDataObjectInfo::Serialize(ar) && OvScatteredVersion(ar);
}

bool OvScatteredPointsFaciesInfo::Copy(OvDataObjectInfo* source)
{
    // The return value says only that a source was given; m_nFaciesType keeps its value.
    return source != nullptr;
}
