/*
 * Copies and stores a datum boundary. Assignment copies the pointers and not the objects behind
 * them, so both boundaries then refer to the same objects; loading leaves the reference list as it
 * was.
 */
#include "OvDatumBoundary.h"

#include "OvDatumBoundaryInfo.h"
#include "OvSerializeHelpers.h"

OvDatumBoundary::OvDatumBoundary() = default;

OvDatumBoundary::~OvDatumBoundary() = default;

OvDatumBoundary& OvDatumBoundary::operator=(const OvDatumBoundary& other)
{
    if (this != &other) {
        OvDataObject::operator=(other);
        m_boundaries = other.m_boundaries;
    }
    return *this;
}

OvDataObjectInfo* OvDatumBoundary::createObjectInfo()
{
    return new OvDatumBoundaryInfo;
}

bool OvDatumBoundary::Serialize(OrveArchive& ar)
{
    return Ov3DObject::Serialize(ar) && OvSerializeVersion(ar, this, "OvDatumBoundary");
}
