#pragma once

#include "OvObject.h"

#include <set>

// The data objects whose nodes have view infos; saving the project writes their view-info files.
class OvViewInfoManager : public OvObject
{
    OV_DECLARE_RUNTIME(OvViewInfoManager)

public:
    OvViewInfoManager();
    ~OvViewInfoManager() override;

    bool IsExist(qint64 id) const { return m_ids.count(id) != 0; }
    void SetExist(qint64 id) { m_ids.insert(id); }
    void DeleteViewInfo(qint64, qint64) {}
    const std::set<qint64>& GetIDs() const { return m_ids; }

    bool Serialize(OrveArchive& ar) override;

private:
    std::set<qint64> m_ids;
};
