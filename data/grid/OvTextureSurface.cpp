/*
 * Gives the surface its own kind of info object and serializes the base surface first, then a
 * version for this class.
 */
#include "OvTextureSurface.h"

#include "OvSerializeHelpers.h"
#include "OvTextureSurfaceInfo.h"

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
