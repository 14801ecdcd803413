/*
 * Gives display settings their base behaviour: copying, storing, and virtual hooks that answer
 * false until a derived class overrides them. Name and flag travel through both operator= and
 * Serialize.
 */
#include "OvViewInfoBase.h"

#include "OrveArchive.h"

OV_IMPLEMENT_RUNTIME(OvViewInfoBase, OvObject, sizeof(OvViewInfoBase))

OvViewInfoBase::OvViewInfoBase() = default;

OvViewInfoBase::~OvViewInfoBase() = default;

OvViewInfoBase& OvViewInfoBase::operator=(const OvViewInfoBase& other)
{
    if (this != &other) {
        OvObject::operator=(other);
        m_bInitedByObject = other.m_bInitedByObject;
    }
    return *this;
}

bool OvViewInfoBase::InitByDataObject(OvObject*)
{
    m_bInitedByObject = false;
    return false;
}

// The assignment used is the base one, so settings that a derived class adds need an override of
// their own to be copied. Null or the object itself gives false.
bool OvViewInfoBase::copy(OvViewInfoBase* other)
{
    if (!other || other == this)
        return false;
    *this = *other;
    return true;
}

bool OvViewInfoBase::CreateUIWidgets(QWidget*)
{
    return false;
}

bool OvViewInfoBase::Serialize(OrveArchive& ar)
{
    if (!OvObject::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar << static_cast<quint16>(1) << m_bInitedByObject;
        return ar.IsOk();
    }
    // Both values go into locals first, so a short read or a version other than 1 leaves the flag
    // as it was.
    quint16 version = 0;
    bool inited = false;
    ar >> version;
    if (!ar.IsOk() || version != 1)
        return false;
    ar >> inited;
    if (!ar.IsOk())
        return false;
    m_bInitedByObject = inited;
    return true;
}
