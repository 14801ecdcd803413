/*
 * Keeps the property pages of one node in step with the view they describe, and carries edits back
 * to the node. RefreshPages picks or rebuilds the pages for a window and bridge while a
 * FillingScope blocks applying. Apply goes through gatherProperties, which checks the pages and
 * lets them write, and then announces the change through the message route. The node is watched by
 * a QPointer, so it is tested again before each use.
 */
#include "OvConfigProperties.h"

#include "OvDataObject.h"
#include "OvDataPropertiesMgrBase.h"
#include "OvHistgram.h"
#include "OvMdiWinsManager.h"
#include "OvObjNode.h"
#include "OvPageColormap.h"
#include "OvPageGeneral.h"
#include "OvPagePropertiesBase.h"
#include "OvUiMessageRoute.h"
#include "OvUiPrompts.h"
#include "OvViewInfoBase.h"

#include <QStackedWidget>

// Keeps the earlier flag value so that scopes can nest: an inner scope puts back true, and only
// the outermost puts back false.
OvConfigProperties::FillingScope::FillingScope(OvConfigProperties* dialog) : m_dialog(dialog)
{
    if (m_dialog) {
        m_previous = m_dialog->m_bFillingPages;
        m_dialog->m_bFillingPages = true;
    }
}

OvConfigProperties::FillingScope::~FillingScope()
{
    if (m_dialog)
        m_dialog->m_bFillingPages = m_previous;
}

// Adds no pages; RefreshPages does that. The view ids start at -1, so a first call with -1 for
// both counts as the same view and does nothing.
OvConfigProperties::OvConfigProperties(OvObjNode* node, OvDataPropertiesMgrBase* manager, QWidget* parent)
    : OvConfigPropertiesBase(parent), m_pPropertiesMgr(manager), m_pNode(node)
{
    setWindowTitle(node ? node->GetName() : tr("Properties Configuration"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(minimumSize());
}

// The manager is a plain pointer, so it must outlive the dialog or be reset through
// SetPropertiesMgr.
OvConfigProperties::~OvConfigProperties()
{
    if (m_pPropertiesMgr)
        m_pPropertiesMgr->ErasePropertiesConfig(this);
}

OvObjNode* OvConfigProperties::GetEmbedNode() const
{
    return m_pNode.data();
}

// A widget of another type is shown too, but stays out of m_pages and so is neither checked nor
// asked to write.
void OvConfigProperties::AddPage(QWidget* page, const QString& title, const QString& iconName)
{
    OvConfigPropertiesBase::AddPage(page, title, iconName);
    if (auto* property = qobject_cast<OvPagePropertiesBase*>(page)) {
        property->SetConfigPage(this);
        m_pages.append(property);
    }
}

// Does not delete the page; that is left to the caller, as in clearPages.
bool OvConfigProperties::RemovePage(QWidget* page)
{
    if (!page)
        return false;
    if (auto* property = qobject_cast<OvPagePropertiesBase*>(page))
        m_pages.removeOne(property);
    return OvConfigPropertiesBase::RemovePage(page);
}

void OvConfigProperties::clearPages()
{
    while (!m_pages.isEmpty()) {
        OvPagePropertiesBase* page = m_pages.first();
        if (!RemovePage(page))
            break;
        // Pages of a view left behind would pile up hidden for as long as the dialog lives.
        page->deleteLater();
    }
}

bool OvConfigProperties::RefreshPages(qint64 windowId, qint64 bridgeId)
{
    if (windowId == m_nWindowID && bridgeId == m_nBridgeID)
        return false;
    const FillingScope filling(this);
    if (m_pNode)
        setWindowTitle(m_pNode->GetName());
    // The stored ids stay as they were, so a later call for the new view is not mistaken for a
    // repeat.
    if (!GetMdiWindowsManager()) {
        clearPages();
        return false;
    }
    // The old view info must be looked up before the stored ids are overwritten.
    OvViewInfoBase* oldInfo = m_pNode ? m_pNode->GetViewInfo(m_nWindowID, m_nBridgeID) : nullptr;
    OvViewInfoBase* newInfo = m_pNode ? m_pNode->GetViewInfo(windowId, bridgeId) : nullptr;
    m_nWindowID = windowId;
    m_nBridgeID = bridgeId;
    // View infos of the same class use the same kind of pages, so the present ones are refilled,
    // not rebuilt. They then count as unmodified, since they show stored values.
    if (oldInfo && newInfo && oldInfo->GetRuntimeClass() == newInfo->GetRuntimeClass() && !m_pages.isEmpty()) {
        const QList<OvPagePropertiesBase*> pages = m_pages;
        for (OvPagePropertiesBase* page : pages) {
            page->RefreshPages();
            page->SetModified(false);
        }
        return true;
    }
    clearPages();
    auto* general = new OvPageGeneral;
    AddPage(general, tr("General"), GetGeneralIconName());
    general->RefreshPages();
    if (newInfo) {
        newInfo->CreateUIWidgets(this);
        return true;
    }
    // Without a view info for this view, only the data itself can offer a page, and only when its
    // histogram is available.
    auto* data = m_pNode ? dynamic_cast<OvDataObject*>(m_pNode->GetEmbedObject()) : nullptr;
    OvHistgram* histogram = data ? data->GetHistgram() : nullptr;
    if (histogram && histogram->IsAvailable()) {
        auto* colormap = new OvPageColormap;
        AddPage(colormap, tr("Colormap"), GetColormapIconName());
        colormap->RefreshPages();
    }
    return true;
}

// The title comes from the node, not from name, so it shows a new name only if the node already
// has it.
void OvConfigProperties::SetObjName(const QString& name)
{
    if (m_pNode)
        setWindowTitle(m_pNode->GetName());
    for (OvPagePropertiesBase* page : m_pages)
        page->SetObjName(name);
}

bool OvConfigProperties::slotApply()
{
    bool stored = false;
    if (!gatherProperties(stored))
        return false;
    // Announcing marks the project modified: not when no page stored anything.
    if (stored)
        UpdateProperties();
    return true;
}

// Works in two passes: every page is checked before the first one writes, so a refused value on
// the last page leaves the node untouched by the others.
bool OvConfigProperties::gatherProperties(bool& stored)
{
    stored = false;
    if (!m_pNode || m_bFillingPages)
        return false;
    for (OvPagePropertiesBase* page : m_pages) {
        if (!page->CheckParameterValid()) {
            // The list row of the page, whatever other widgets come before it.
            ActivePage(m_pPageStack->indexOf(page));
            OvUiPrompts::Critical(this, QStringLiteral("OvExplorer2009.12"), tr("Parameter Error!"));
            return false;
        }
    }
    // Iterates over a copy, so a change to m_pages during a write does not upset the loop.
    const QList<OvPagePropertiesBase*> pages = m_pages;
    for (OvPagePropertiesBase* page : pages) {
        if (page->GetProperties(m_pNode))
            stored = true;
    }
    return true;
}

void OvConfigProperties::UpdateProperties()
{
    if (OvUiMessageRoute* route = GetUiMessageRoute())
        route->UpdateAllView(this, ePropertiesChanged, m_pNode.data());
    // Tested after the announcement, because a receiver may have deleted the node.
    if (m_pNode)
        m_pNode->OverWriteDefaultViewInfo();
}

// Unlike UpdateProperties and UpdateViewInfo, this gathers the pages itself, and stays silent when
// nothing was stored.
void OvConfigProperties::UpdateDataInfo()
{
    bool stored = false;
    if (!gatherProperties(stored) || !stored)
        return;
    if (OvUiMessageRoute* route = GetUiMessageRoute())
        route->UpdateAllView(this, eObjectDataChanged, m_pNode.data());
    if (m_pNode)
        m_pNode->OverWriteDefaultViewInfo();
}

void OvConfigProperties::UpdateViewInfo()
{
    if (OvUiMessageRoute* route = GetUiMessageRoute())
        route->UpdateAllView(this, eViewInfoChanged, m_pNode.data());
    if (m_pNode)
        m_pNode->OverWriteDefaultViewInfo();
}

// Gives -1 when there is no windows manager.
qint64 OvConfigProperties::GetBridgeType() const
{
    OvMdiWinsManager* windows = GetMdiWindowsManager();
    return windows ? windows->GetBridgeType(m_nWindowID, m_nBridgeID) : -1;
}
