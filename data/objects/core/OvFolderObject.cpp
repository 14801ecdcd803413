/*
 * Archives a folder as the base object followed by a version.
 */
#include "OvFolderObject.h"

#include "OvSerializeHelpers.h"

bool OvFolderObject::Serialize(OrveArchive& ar)
{
    return OvDataObject::Serialize(ar) && OvSerializeVersion(ar, this, "OvFolderObject");
}
