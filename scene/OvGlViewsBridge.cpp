/*
 * Gives GL view bridges their runtime class, an archive step and a scene lookup that yields null
 * unless overridden.
 */
#include "OvGlViewsBridge.h"

#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvGlViewsBridge, OvViewsBridge, sizeof(OvGlViewsBridge))

OvGlViewsBridge::OvGlViewsBridge() = default;

OvGlViewsBridge::OvGlViewsBridge(qint64 bridgeType, qint64 windowId) : OvViewsBridge(bridgeType, windowId)
{
}

OvGlViewsBridge::~OvGlViewsBridge() = default;

bool OvGlViewsBridge::Serialize(OrveArchive& ar)
{
    // The base part comes first in the archive; if it fails, the version step is skipped.
    if (!OvViewsBridge::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvGlViewsBridge");
}

OvGlSceneObjectsMgr* OvGlViewsBridge::GetGlSceneObjectsMgr()
{
    return nullptr;
}
