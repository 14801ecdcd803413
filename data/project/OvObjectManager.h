#pragma once

#include "OvObject.h"

#include <map>

// A registered manager of plain objects that holds nothing; kept for files that name it.
class OvObjectManager : public OvObject
{
    OV_DECLARE_RUNTIME(OvObjectManager)

public:
    OvObjectManager() = default;

    bool AddObj(OvObject*) { return false; }
    bool EraseObj(OvObject*) { return false; }
    bool RemoveObj(OvObject*) { return false; }
    bool EraseObj(qint64) { return false; }
    bool RemoveObj(qint64) { return false; }
    OvObject* FindObj(qint64) { return nullptr; }

private:
    std::map<qint64, OvObject*> m_objects;
};
