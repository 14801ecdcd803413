/*
 * Serializes the surface as the OvSurface data followed by its own version mark, and supplies an
 * OvTextureSurfaceInfo as the object's info.
 */
#include "OvTextureSurface.h"

#include "OvSerializeHelpers.h"
#include "OvTextureSurfaceInfo.h"

OV_IMPLEMENT_RUNTIME(OvTextureSurface, OvSurface, 40)

OvTextureSurface::OvTextureSurface() = default;

OvTextureSurface::~OvTextureSurface() = default;

OvDataObjectInfo* OvTextureSurface::createObjectInfo()
{
    return new OvTextureSurfaceInfo;
}

bool OvTextureSurface::Serialize(OrveArchive& ar)
{
    if (!OvSurface::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvTextureSurface");
}
