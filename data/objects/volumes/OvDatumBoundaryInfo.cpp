/*
 * Passes copying and storing on to Ov3DObjectInfo, then adds a version of its own, which is
 * skipped when the base part fails.
 */
#include "OvDatumBoundaryInfo.h"

#include "OvSerializeHelpers.h"

OvDatumBoundaryInfo::OvDatumBoundaryInfo() = default;

OvDatumBoundaryInfo::~OvDatumBoundaryInfo() = default;

OvDatumBoundaryInfo& OvDatumBoundaryInfo::operator=(const OvDatumBoundaryInfo& other)
{
    if (this != &other)
        Ov3DObjectInfo::operator=(other);
    return *this;
}

bool OvDatumBoundaryInfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectInfo::Serialize(ar) && OvSerializeVersion(ar, this, "OvDatumBoundaryInfo");
}
