#pragma once

#include "OvObject.h"
#include "OvTreeNodeViewAttr.h"

#include <map>

// Per view (key: the view bridge id), the attributes of the data objects shown there.
class OvTreeItemNodeAttrMgr : public OvObject
{
public:
    using AttrMap = std::map<qint64, OvTreeNodeViewAttr>;

    OvTreeItemNodeAttrMgr();
    ~OvTreeItemNodeAttrMgr() override;

    // Copies the stored entry into attr; otherwise only invalidates attr. True when found.
    bool GetItemNodeAttr(qint64 key, qint64 id, OvTreeNodeViewAttr& attr) const;
    // A default attribute removes the entry instead of storing it.
    void SetItemNodeAttr(qint64 key, const OvTreeNodeViewAttr& attr);
    bool GetBridgeNodeAttr(qint64 key, AttrMap& out) const;
    bool DeleteBridgeNodeAttr(qint64 key);
    const std::map<qint64, AttrMap>& GetAllNodeAttr() const { return m_attrs; }

    bool Serialize(OrveArchive& ar) override;

private:
    std::map<qint64, AttrMap> m_attrs;
};
