#include "OvViewInfoManager.h"

#include "OrveArchive.h"
#include "OvObjNode.h"
#include "OvSerializeHelpers.h"
#include "OvViewInfoProxy.h"
#include "OvViewsManager.h"

OV_IMPLEMENT_RUNTIME(OvViewInfoManager, OvObject, sizeof(OvViewInfoManager))

OvViewInfoManager::OvViewInfoManager() = default;

OvViewInfoManager::~OvViewInfoManager() = default;

bool OvViewInfoManager::Serialize(OrveArchive& ar)
{
    if (!OvObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvViewInfoManager"))
        return false;
    if (ar.IsStoring()) {
        ar << static_cast<quint64>(m_ids.size());
        OvViewsManager* views = GetViewsManager();
        bool saved = true;
        for (qint64 id : m_ids) {
            ar << id;
            // Nodes whose view infos were never used, or whose file could not be read,
            // keep their files as they are; a file that should be written and is not fails the save.
            OvObjNode* node = views ? views->GetDataObjNode(id) : nullptr;
            const OvViewInfoProxy* proxy = node ? node->GetViewInfoProxy() : nullptr;
            const bool mustWrite = proxy && proxy->NeedsSave();
            if (node && !node->SaveViewInfo() && mustWrite)
                saved = false;
        }
        return saved && ar.IsOk();
    }
    quint64 count = 0;
    if (!ar.ReadCount(count, 8))
        return false;
    std::set<qint64> ids;
    for (quint64 i = 0; i < count; ++i) {
        qint64 id = 0;
        ar >> id;
        if (!ar.IsOk())
            return false;
        ids.insert(id);
    }
    m_ids.insert(ids.begin(), ids.end());
    return true;
}
