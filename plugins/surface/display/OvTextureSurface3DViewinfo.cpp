#include "OvTextureSurface3DViewinfo.h"

#include "OrveArchive.h"

OV_IMPLEMENT_RUNTIME(OvTextureSurface3DViewinfo, OvTransformViewinfo, sizeof(OvTextureSurface3DViewinfo))

OvTextureSurface3DViewinfo::OvTextureSurface3DViewinfo() = default;

OvTextureSurface3DViewinfo::~OvTextureSurface3DViewinfo() = default;

bool OvTextureSurface3DViewinfo::Serialize(OrveArchive& ar)
{
    if (!OvTransformViewinfo::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar << qint16(1);
        return ar.IsOk();
    }
    qint16 version = 0;
    ar >> version;
    return ar.IsOk() && version == 1;
}

bool OvTextureSurface3DViewinfo::copy(OvViewInfoBase* other)
{
    if (other == this || !other || !OvTransformViewinfo::copy(other))
        return false;
    return dynamic_cast<OvTextureSurface3DViewinfo*>(other) != nullptr;
}
