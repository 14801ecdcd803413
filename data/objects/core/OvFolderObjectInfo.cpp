/*
 * Accepts copies only from other folder info, and archives the base metadata followed by a
 * version.
 */
#include "OvFolderObjectInfo.h"

#include "OvSerializeHelpers.h"

bool OvFolderObjectInfo::Copy(OvDataObjectInfo* source)
{
    return dynamic_cast<OvFolderObjectInfo*>(source) && OvDataObjectInfo::Copy(source);
}

bool OvFolderObjectInfo::Serialize(OrveArchive& ar)
{
    return OvDataObjectInfo::Serialize(ar) && OvSerializeVersion(ar, this, "OvFolderObjectInfo");
}
