/*
 * Keeps the start page and makes the managers for MDI windows and properties when they are first
 * asked for. The page is held by a guarded pointer, which turns null if Qt deletes the page along
 * with its MDI area. Project messages pass through here, so that the trees are switched around the
 * base class's own handling.
 */
#include "OrveViewsManager.h"

#include "OrveArchive.h"
#include "OrveMdiWinsManager.h"
#include "OvDataPropertiesMgr.h"
#include "OvMainWindow.h"
#include "OvMdiArea.h"
#include "OvStartPage.h"
#include "OvSerializeHelpers.h"
#include "OvTreeView.h"

OrveViewsManager::OrveViewsManager() = default;

OrveViewsManager::~OrveViewsManager()
{
    delete m_pStartPage.data();
}

void OrveViewsManager::SetStartPage(OvStartPage* pPage)
{
    OvStartPage* current = m_pStartPage.data();
    // The new page is stored before the old one is deleted, so code that reacts to the deletion
    // already finds the new page.
    m_pStartPage = pPage;
    if (current && pPage && current != pPage)
        delete current;
}

OvStartPage* OrveViewsManager::GetStartPage() const
{
    return m_pStartPage.data();
}

bool OrveViewsManager::SlotSwitchStartPage()
{
    OvMainWindow* main = GetMainWindow();
    OvMdiArea* area = main ? main->GetMdiArea() : nullptr;
    if (!area)
        return false;
    if (OvStartPage* page = GetStartPage()) {
        if (page->isVisible()) {
            page->hide();
        } else {
            page->showMaximized();
            area->setActiveSubWindow(page);
        }
        return true;
    }
    auto* page = new OvStartPage(area);
    SetStartPage(page);
    page->resize(600, 380);
    emit StartPageCreated(page);
    area->addSubWindow(page);
    page->showMaximized();
    return GetStartPage() == page;
}

bool OrveViewsManager::Serialize(OrveArchive& ar)
{
    if (!OvViewsManager::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OrveViewsManager");
}

void OrveViewsManager::UpdateAllView(void* sender, EUpdateMessage code, void* data)
{
    // Trees are enabled before the base class handles a new project and disabled after it handles
    // an unload, so they are enabled during both.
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
    // A failed allocation gives null, and the next call tries again.
    if (!m_pMdiWindowsManager)
        m_pMdiWindowsManager.reset(new (std::nothrow) OrveMdiWinsManager);
    return m_pMdiWindowsManager.get();
}

OvDataPropertiesMgrBase* OrveViewsManager::GetPropertiesSheetMgr()
{
    if (!m_pPropertiesMgr)
        m_pPropertiesMgr.reset(new (std::nothrow) OvDataPropertiesMgr);
    return m_pPropertiesMgr.get();
}
