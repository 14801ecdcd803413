#include "OvObject.h"

#include "OrveArchive.h"

#include <QDateTime>

#include <atomic>
#include <limits>
#include <mutex>

// Constant data: it never runs the registering constructor, so it is added explicitly.
OvRuntimeClass OvObject::classOvObject("OvObject", 24, nullptr, nullptr, true);
static OV_AFX_CLASSINIT s_initOvObject(&OvObject::classOvObject);

namespace {

std::atomic<qint64> s_lastID{0};
std::once_flag s_seedOnce;

// Ids count up by one from the clock's seconds: none reaches half the range. Reserving one above
// it, read from a file, would leave later ids to wrap round to negative ones.
constexpr qint64 kLargestReservable = std::numeric_limits<qint64>::max() / 2;

void raiseLastIDTo(qint64 id)
{
    qint64 current = s_lastID.load();
    while (current < id && !s_lastID.compare_exchange_weak(current, id)) {
    }
}

void seedOnce()
{
    std::call_once(s_seedOnce, [] { raiseLastIDTo(QDateTime::currentDateTime().toSecsSinceEpoch()); });
}

} // namespace

OvRuntimeClass* OvObject::GetThisClass()
{
    return &classOvObject;
}

OvRuntimeClass* OvObject::GetRuntimeClass() const
{
    return &classOvObject;
}

OvObject::OvObject() = default;

OvObject::~OvObject() = default;

OvObject& OvObject::operator=(const OvObject& other)
{
    if (this != &other)
        m_strObjectName = other.m_strObjectName;
    return *this;
}

void OvObject::SetID(qint64 id)
{
    m_nObjectID = id;
}

QString OvObject::GetName()
{
    return m_strObjectName;
}

void OvObject::SetName(const QString& name)
{
    m_strObjectName = name;
}

bool OvObject::IsClass(const OvRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass() == runtimeClass;
}

bool OvObject::IsKindOf(const OvRuntimeClass* runtimeClass) const
{
    const OvRuntimeClass* own = GetRuntimeClass();
    return own && own->IsDerivedFrom(runtimeClass);
}

bool OvObject::Serialize(OrveArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<quint16>(1) << m_strObjectName << m_nObjectID;
        return ar.IsOk();
    }
    quint16 version = 0;
    ar >> version;
    if (!ar.IsOk() || version != 1)
        return false;
    QString name = m_strObjectName;
    qint64 id = m_nObjectID;
    ar >> name >> id;
    if (!ar.IsOk())
        return false;
    m_strObjectName = name;
    m_nObjectID = id;
    return true;
}

qint64 OvObject::CreateUniqueID()
{
    seedOnce();
    return s_lastID.fetch_add(1) + 1;
}

void OvObject::ReserveUniqueIDsUpTo(qint64 id)
{
    seedOnce();
    if (id <= kLargestReservable)
        raiseLastIDTo(id);
}
