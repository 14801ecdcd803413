#include "OrveViewsManager.h"

#include "OrveArchive.h"
#include "OrveMdiWinsManager.h"
#include "OvSerializeHelpers.h"
#include "OvTreeView.h"

OrveViewsManager::OrveViewsManager() = default;

OrveViewsManager::~OrveViewsManager() = default;

bool OrveViewsManager::Serialize(OrveArchive& ar)
{
    if (!OvViewsManager::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OrveViewsManager");
}

void OrveViewsManager::UpdateAllView(void* sender, EUpdateMessage code, void* data)
{
    if (code == eNewProject) {
        for (OvTreeView* tree : GetTrees())
            tree->setEnabled(true);
    }
    OvViewsManager::UpdateAllView(sender, code, data);
    if (code == eUnloadProject) {
        for (OvTreeView* tree : GetTrees())
            tree->setEnabled(false);
    }
}

OvMdiWinsManager* OrveViewsManager::GetMdiWindowsManager()
{
    if (!m_pMdiWindowsManager)
        m_pMdiWindowsManager.reset(new (std::nothrow) OrveMdiWinsManager);
    return m_pMdiWindowsManager.get();
}
