/*
 * Writes a class record to an archive as a 16-bit name length and the name's bytes, and reads that
 * form back into a record through the process-wide registry. The registering constructor and
 * OV_AFX_CLASSINIT fill that registry, so a class must be registered before Load can find it. The
 * record found then creates objects through its function pointer.
 */
#include "OvRuntimeClass.h"

#include "OrveArchive.h"
#include "OvObject.h"
#include "OvRuntimeClassModule.h"

#include <QByteArray>

// Only the base's address is stored, so the base record need not be constructed yet.
OvRuntimeClass::OvRuntimeClass(const char* className, int objectSize, CreateFunction create, OvRuntimeClass* baseClass)
    : m_lpszClassName(className), m_nObjectSize(objectSize), m_pfnCreateObject(create), m_pBaseClass(baseClass)
{
    OvRuntimeClassModule::Instance()->AddRuntimeClass(this);
}

OvObject* OvRuntimeClass::InstanceObject() const
{
    if (!m_pfnCreateObject)
        return nullptr;
    try {
        return m_pfnCreateObject();
    } catch (...) {
        return nullptr;
    }
}

bool OvRuntimeClass::IsDerivedFrom(const OvRuntimeClass* base) const
{
    // The walk starts at this record, so a class counts as derived from itself; a null base gives
    // false.
    for (const OvRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base)
            return true;
    }
    return false;
}

void OvRuntimeClass::Store(OrveArchive& ar) const
{
    const QByteArray name(m_lpszClassName);
    // Names of the system are far shorter; a longer one could not be read back.
    if (name.size() > kMaxClassNameLength) {
        ar.SetError();
        return;
    }
    const quint16 n = static_cast<quint16>(name.size());
    ar << n;
    ar.WriteToFile(name.constData(), n);
}

OvRuntimeClass* OvRuntimeClass::Load(OrveArchive& ar)
{
    quint16 n = 0;
    ar >> n;
    if (!ar.IsOk())
        return nullptr;
    if (n > kMaxClassNameLength || !ar.CanRead(n, 1)) {
        ar.SetError();
        return nullptr;
    }
    QByteArray name(n, '\0');
    ar.ReadFromFile(name.data(), n);
    // The lookup compares C strings, so the bytes "A\0B" would otherwise match class "A".
    if (!ar.IsOk() || name.contains('\0'))
        return nullptr;
    return FromName(name.constData());
}

OvRuntimeClass* OvRuntimeClass::FromName(const char* className)
{
    return OvRuntimeClassModule::Instance()->FromName(className);
}

OvRuntimeClass* OvRuntimeClass::FromName(const wchar_t*)
{
    return nullptr;
}

OvObject* OvRuntimeClass::InstanceObject(const char* className)
{
    const OvRuntimeClass* record = FromName(className);
    return record ? record->InstanceObject() : nullptr;
}

OvObject* OvRuntimeClass::InstanceObject(const wchar_t*)
{
    return nullptr;
}

OV_AFX_CLASSINIT::OV_AFX_CLASSINIT(OvRuntimeClass* record)
{
    OvRuntimeClassModule::Instance()->AddRuntimeClass(record);
}
