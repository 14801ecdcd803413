/*
 * Ties a project object to its metadata, which is created on demand by the virtual
 * createObjectInfo(), so each derived class supplies its own kind. Parent links are stored as ids
 * in that metadata and resolved through the project when asked for. Construction and destruction
 * on the GUI thread mark the project as modified, except inside a ReadingScope.
 */
#include "OvDataObject.h"

#include "OrveArchive.h"
#include "OvDataMsgRoute.h"
#include "OvDataObjectInfo.h"
#include "OvProject.h"
#include "OvSerializeHelpers.h"

#include <QCoreApplication>
#include <QThread>

namespace {
thread_local int t_readingDepth = 0;

// An object made or dropped by a worker is no change to the project: one it hands over marks the
// project when it is added there. Only the GUI thread's objects mark it as they come and go.
bool marksProject()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !OvDataObject::ReadingScope::IsActive() && app && QThread::currentThread() == app->thread();
}
} // namespace

OvDataObject::ReadingScope::ReadingScope()
{
    // A counter lets scopes nest: with two open the depth is 2, and closing the inner one leaves
    // 1, still active.
    ++t_readingDepth;
}

OvDataObject::ReadingScope::~ReadingScope()
{
    --t_readingDepth;
}

bool OvDataObject::ReadingScope::IsActive()
{
    return t_readingDepth > 0;
}

OvDataObject::OvDataObject()
{
    if (marksProject())
        SetModifiedFlag(true);
}

OvDataObject::~OvDataObject()
{
    m_pInfo.reset();
    if (marksProject())
        SetModifiedFlag(true);
}

OvDataObject& OvDataObject::operator=(const OvDataObject& other)
{
    OvObject::operator=(other);
    return *this;
}

QString OvDataObject::GetName()
{
    return OvObject::GetName();
}

void OvDataObject::SetName(const QString& name)
{
    OvObject::SetName(name);
}

void OvDataObject::SetID(qint64 id)
{
    // The base id goes first because GetDataObjInfo() stamps the info from GetID().
    OvObject::SetID(id);
    GetDataObjInfo()->objectID = id;
}

bool OvDataObject::Copy(OvDataObject* source)
{
    if (!source)
        return false;
    OvDataObjectInfo* info = GetDataObjInfo();
    SetName(source->GetName());
    // This also brings over the source's object id and parent id; the next GetDataObjInfo() call
    // puts this object's own id back, while the parent stays the source's.
    return info->Copy(source->GetDataObjInfo());
}

OvDataObjectInfo* OvDataObject::GetDataObjInfo()
{
    if (!m_pInfo) {
        m_pInfo.reset(createObjectInfo());
        m_pInfo->AddHistory(QStringLiteral("Create the object"), QString());
    }
    m_pInfo->objectID = GetID();
    return m_pInfo.get();
}

void OvDataObject::StatisticObjInfo()
{
}

void OvDataObject::SetParentID(qint64 id)
{
    GetDataObjInfo()->parentID = id;
}

void OvDataObject::SetParentObj(OvObject* parent)
{
    SetParentID(parent ? parent->GetID() : 0);
}

OvDataObject* OvDataObject::GetParentDataObj()
{
    OvProject* project = GetProject();
    if (!project)
        return nullptr;
    // The parent is looked up on each call, so no pointer to it is held here.
    return project->FindDataObj(GetDataObjInfo()->parentID);
}

OvObject* OvDataObject::GetParentObj()
{
    return GetParentDataObj();
}

qint64 OvDataObject::GetParentObjID()
{
    return GetDataObjInfo()->parentID;
}

OvHistgram* OvDataObject::GetHistgram()
{
    // The pointer leads into the info and dangles once SetDataObjInfo() replaces that info.
    return &GetDataObjInfo()->GetHistgram();
}

void OvDataObject::GetDataObjDataFiles(QStringList&)
{
}

// An object without side data writes no values of its own.
void OvDataObject::GetDataObjValueFiles(QStringList&)
{
}

void OvDataObject::SetDataObjInfo(OvDataObjectInfo* info)
{
    // Resetting to the pointer already held would delete the info and keep its address. Passing
    // null drops the info, and the next GetDataObjInfo() makes a new one.
    if (info != m_pInfo.get())
        m_pInfo.reset(info);
}

OvDataObjectInfo* OvDataObject::createObjectInfo()
{
    return new OvDataObjectInfo;
}

bool OvDataObject::Serialize(OrveArchive& ar)
{
    if (!OvObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvDataObject"))
        return false;
    if (ar.IsStoring()) {
        // Tests m_pInfo directly, since GetDataObjInfo() would create an info just by saving.
        const bool hasInfo = m_pInfo != nullptr;
        ar << hasInfo;
        if (hasInfo) {
            if (!m_pInfo->Serialize(ar))
                return false;
        }
        return ar.IsOk();
    }
    bool hasInfo = false;
    ar >> hasInfo;
    if (!ar.IsOk())
        return false;
    if (hasInfo) {
        // The history comes from the file, so no "Create the object" entry is added here.
        if (!m_pInfo)
            m_pInfo.reset(createObjectInfo());
        if (!m_pInfo->Serialize(ar))
            return false;
    }
    return true;
}
