/*
 * Keeps view attributes in a two-level map, by view key and then by object id, and moves the whole
 * map to and from an archive. SetItemNodeAttr drops default attributes instead of storing them, so
 * GetItemNodeAttr reports those as not found.
 */
#include "OvTreeItemNodeAttrMgr.h"

#include "OrveArchive.h"
#include "OvSerializeHelpers.h"

OvTreeItemNodeAttrMgr::OvTreeItemNodeAttrMgr() = default;

OvTreeItemNodeAttrMgr::~OvTreeItemNodeAttrMgr() = default;

bool OvTreeItemNodeAttrMgr::GetItemNodeAttr(qint64 key, qint64 id, OvTreeNodeViewAttr& attr) const
{
    const auto byKey = m_attrs.find(key);
    if (byKey != m_attrs.end()) {
        const auto entry = byKey->second.find(id);
        if (entry != byKey->second.end()) {
            attr = entry->second;
            return attr.IsValid();
        }
    }
    attr.SetToInvalidate();
    return false;
}

void OvTreeItemNodeAttrMgr::SetItemNodeAttr(qint64 key, const OvTreeNodeViewAttr& attr)
{
    if (!attr.IsDefault()) {
        m_attrs[key][attr.GetObjectID()] = attr;
        return;
    }
    const auto byKey = m_attrs.find(key);
    // The key stays even when its last entry goes, so GetBridgeNodeAttr() still returns true for
    // it, with an empty map.
    if (byKey != m_attrs.end())
        byKey->second.erase(attr.GetObjectID());
}

bool OvTreeItemNodeAttrMgr::GetBridgeNodeAttr(qint64 key, AttrMap& out) const
{
    const auto byKey = m_attrs.find(key);
    if (byKey == m_attrs.end())
        return false;
    out = byKey->second;
    return true;
}

bool OvTreeItemNodeAttrMgr::DeleteBridgeNodeAttr(qint64 key)
{
    m_attrs.erase(key);
    return true;
}

bool OvTreeItemNodeAttrMgr::Serialize(OrveArchive& ar)
{
    if (ar.IsLoading())
        m_attrs.clear();
    if (!OvObject::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        // After the base part come the version, the number of keys, and for each key its id, its
        // entry count and its records. One key with two entries takes 2 + 8 + (8 + 8) + 2 * 16 =
        // 58 bytes.
        ar << static_cast<quint16>(1) << static_cast<quint64>(m_attrs.size());
        for (auto& [key, entries] : m_attrs) {
            ar << key << static_cast<quint64>(entries.size());
            for (auto& entry : entries) {
                if (!entry.second.Serialize(ar))
                    return false;
            }
        }
        return ar.IsOk();
    }

    if (!OvSerializeVersion(ar, "OvTreeItemNodeAttrMgr"))
        return false;
    quint64 keys = 0;
    // A key holds at least its id and its entry count.
    if (!ar.ReadCount(keys, 8 + 8))
        return false;
    // Filled aside and moved in at the end: a read that breaks off leaves the manager empty, as
    // cleared above, and not half filled.
    std::map<qint64, AttrMap> loaded;
    for (quint64 k = 0; k < keys; ++k) {
        qint64 key = 0;
        ar >> key;
        quint64 count = 0;
        if (!ar.IsOk() || !ar.ReadCount(count, OvTreeNodeViewAttr::kRecordBytes))
            return false;
        AttrMap entries;
        for (quint64 i = 0; i < count; ++i) {
            OvTreeNodeViewAttr attr;
            if (!attr.Serialize(ar))
                return false;
            // If two records of a key carry the same object id, the later one replaces the
            // earlier.
            entries[attr.GetObjectID()] = attr;
        }
        loaded[key] = std::move(entries);
    }
    m_attrs = std::move(loaded);
    return ar.IsOk();
}
