#pragma once

#include "OvObject.h"

#include <QRecursiveMutex>

#include <map>
#include <memory>
#include <vector>

class OvDataObject;
class OvDataObjectProxy;

// The data objects of a project by id. Each object lives in its own object file
// and is read from it on first request. Worker threads may look objects up while
// the GUI thread adds and erases them, so the entries are guarded.
class OvDataObjectsManager : public OvObject
{
    OV_DECLARE_RUNTIME(OvDataObjectsManager)

public:
    OvDataObjectsManager();
    ~OvDataObjectsManager() override;

    OvDataObjectsManager(const OvDataObjectsManager&) = delete;
    OvDataObjectsManager& operator=(const OvDataObjectsManager&) = delete;

    // False for null, id 0, an object already held, or an id held by another object.
    bool AddDataObj(OvDataObject* object);
    OvDataObject* FindObj(qint64 id);
    bool EraseDataObj(qint64 id);
    bool EraseDataObj(OvDataObject* object);
    bool RemoveDataObj(qint64 id);

    bool HasEntry(qint64 id) const;
    // True when the entry's object has been read or added.
    bool IsInMemory(qint64 id) const;
    std::vector<qint64> GetIDs() const;

    // Storing writes the ids and every object in memory to its object file; false
    // when any object could not be written. Loading reads the ids only.
    bool Serialize(OrveArchive& ar) override;

private:
    mutable QRecursiveMutex m_mutex;
    std::map<qint64, std::unique_ptr<OvDataObjectProxy>> m_entries;
};
