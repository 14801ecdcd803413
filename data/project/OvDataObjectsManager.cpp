/*
 * Keeps the project's data objects in a map from id to proxy, where a proxy owns its object once
 * that is added or read. Loading a project creates proxies with ids only, and FindObj reads an
 * object when it is first asked for. One recursive mutex guards the map, so a thread that already
 * holds it can enter the manager again, for instance from an object being read.
 */
#include "OvDataObjectsManager.h"

#include "OrveArchive.h"
#include "OvDataObject.h"
#include "OvDataObjectProxy.h"
#include "OvEventsLog.h"
#include "OvSerializeHelpers.h"

#include <QCoreApplication>

OvDataObjectsManager::OvDataObjectsManager() = default;

OvDataObjectsManager::~OvDataObjectsManager()
{
    QMutexLocker lock(&m_mutex);
    // Ascending id order.
    while (!m_entries.empty())
        m_entries.erase(m_entries.begin());
}

bool OvDataObjectsManager::AddDataObj(OvDataObject* object)
{
    if (!object || object->GetID() == GetInvalidID())
        return false;
    QMutexLocker lock(&m_mutex);
    const qint64 id = object->GetID();
    auto it = m_entries.find(id);
    if (it != m_entries.end()) {
        // The entry may still be unread, so it is read first to have an object to compare with.
        it->second->ReadObjectFile();
        // Adding the same object twice just returns false; only a different object under the same
        // id is reported.
        if (it->second->GetObject() != object) {
            OutputDebugEventsLog(OvEventsLog::eCritical,
                                 QStringLiteral("OvDataObjectsManager::AddDataObj(), id %1 is held by another object.").arg(id));
        }
        return false;
    }
    // From here on the entry owns the object; in the cases above that return false, this call
    // takes no ownership.
    m_entries.emplace(id, std::make_unique<OvDataObjectProxy>(object, id));
    return true;
}

OvDataObject* OvDataObjectsManager::FindObj(qint64 id)
{
    // The lock stays held during the file read, so two threads asking for the same id cannot both
    // read it.
    QMutexLocker lock(&m_mutex);
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return nullptr;
    it->second->ReadObjectFile();
    // Null here can also mean that the entry exists but its file could not be read. The entry
    // keeps ownership of the object.
    return it->second->GetObject();
}

bool OvDataObjectsManager::EraseDataObj(qint64 id)
{
    std::unique_ptr<OvDataObjectProxy> proxy;
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_entries.find(id);
        if (it == m_entries.end())
            return false;
        proxy = std::move(it->second);
        m_entries.erase(it);
    }
    // The object is deleted outside the lock: its destructor may call back into the project.
    proxy.reset();
    return true;
}

bool OvDataObjectsManager::EraseDataObj(OvDataObject* object)
{
    return object ? EraseDataObj(object->GetID()) : false;
}

bool OvDataObjectsManager::RemoveDataObj(qint64 id)
{
    return EraseDataObj(id);
}

bool OvDataObjectsManager::HasEntry(qint64 id) const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.count(id) > 0;
}

bool OvDataObjectsManager::IsInMemory(qint64 id) const
{
    QMutexLocker lock(&m_mutex);
    auto it = m_entries.find(id);
    // Unlike FindObj, this does not read the object file.
    return it != m_entries.end() && it->second->GetObject();
}

std::vector<qint64> OvDataObjectsManager::GetIDs() const
{
    QMutexLocker lock(&m_mutex);
    std::vector<qint64> ids;
    ids.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        ids.push_back(entry.first);
    return ids;
}

bool OvDataObjectsManager::Serialize(OrveArchive& ar)
{
    if (!OvObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvDataObjectsManager"))
        return false;
    QMutexLocker lock(&m_mutex);
    if (ar.IsStoring()) {
        ar << static_cast<quint64>(m_entries.size());
        bool allSaved = true;
        for (auto& entry : m_entries) {
            // The id is written even if its object then fails to save: with a count of 3, three
            // ids must follow or a reader would take other data for ids.
            ar << entry.first;
            // Every object is attempted even when an earlier one failed.
            if (!entry.second->SaveObjectFile())
                allSaved = false;
        }
        return allSaved && ar.IsOk();
    }
    quint64 count = 0;
    if (!ar.ReadCount(count, 8))
        return false;
    for (quint64 i = 0; i < count; ++i) {
        qint64 id = 0;
        ar >> id;
        if (!ar.IsOk())
            return false;
        // An id that is already held keeps its entry and any object in memory; an id repeated in
        // the file adds nothing.
        if (m_entries.count(id) == 0)
            m_entries.emplace(id, std::make_unique<OvDataObjectProxy>(id));
        // Ids made from now on must not repeat one of the project's; each is reserved on its own,
        // as one no run hands out is passed over and must not hide the others.
        OvObject::ReserveUniqueIDsUpTo(id);
    }
    return true;
}
