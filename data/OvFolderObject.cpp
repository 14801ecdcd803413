/*
 * Serializes a folder as its OvDataObject part and then a version step, which a base failure
 * skips.
 */
#include "OvFolderObject.h"

#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvFolderObject, OvDataObject, 32)

bool OvFolderObject::Serialize(OrveArchive& ar)
{
    return OvDataObject::Serialize(ar) && OvSerializeVersion(ar, this, "OvFolderObject");
}
