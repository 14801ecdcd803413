/*
 * Ends a node's menu with a delete and a properties entry and carries them out. AppendPopupMenu()
 * stores the node and connects both actions to slots, which run only when the user picks an entry
 * and read the stored node then. Deletion goes out as a message with the object's id, while the
 * properties slot reuses a dialog found for the node or makes one.
 */
#include "OvMenuAgencyDefault.h"

#include "OvConfigProperties.h"
#include "OvDataPropertiesMgrBase.h"
#include "OvImageResource.h"
#include "OvMainWindow.h"
#include "OvObjNode.h"
#include "OvUiMessageRoute.h"
#include "OvUiPrompts.h"
#include "OvViewsManager.h"

#include <QAction>
#include <QMenu>

OV_IMPLEMENT_RUNTIME(OvMenuAgencyDefault, OvMenuAgencyBase, sizeof(OvMenuAgencyDefault))

OvMenuAgencyDefault::OvMenuAgencyDefault() = default;

OvMenuAgencyDefault::~OvMenuAgencyDefault() = default;

void OvMenuAgencyDefault::AppendPopupMenu(OvObjNode* node, QMenu* menu)
{
    m_pCurNode = node;
    addDefaultItemMenu(node, menu);
}

void OvMenuAgencyDefault::addDefaultItemMenu(OvObjNode* node, QMenu* menu)
{
    if (!node || !menu)
        return;
    // Only a menu that already has items gets the separator, so it never starts with one.
    if (!menu->isEmpty())
        menu->addSeparator();
    QAction* remove = menu->addAction(QIcon(GetImageName(QStringLiteral("orve_delete.png"))), tr("&Delete"));
    connect(remove, &QAction::triggered, this, &OvMenuAgencyDefault::slotDeleteEmbedNode);
    menu->addSeparator();
    QAction* properties = menu->addAction(tr("Properties..."));
    connect(properties, &QAction::triggered, this, &OvMenuAgencyDefault::SlotProperties);
}

void OvMenuAgencyDefault::slotDeleteEmbedNode()
{
    if (!m_pCurNode)
        return;
    // Cancel is the default button, so pressing Enter at once deletes nothing.
    const QMessageBox::StandardButton answer =
        OvUiPrompts::Question(GetMainWindow(), QStringLiteral("OvExplorer2009.12"), tr("Are you sure to delete this Object?"),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    // The message deletes the node with its item: keep the id and forget the node first.
    qint64 id = m_pCurNode->GetEmbedObjectID();
    m_pCurNode = nullptr;
    // The id is a local variable, so its address is good only until this function returns; a
    // receiver that needs it longer has to copy the value.
    if (OvUiMessageRoute* route = GetUiMessageRoute())
        route->UpdateAllView(this, eRemoveDataObject, &id);
}

void OvMenuAgencyDefault::SlotProperties()
{
    OvViewsManager* views = GetViewsManager();
    OvDataPropertiesMgrBase* properties = views ? views->GetPropertiesSheetMgr() : nullptr;
    if (!properties)
        return;
    OvConfigProperties* dialog = properties->FindConfigProperties(m_pCurNode);
    if (!dialog) {
        // A new dialog needs a node that still has its object; without one nothing opens.
        if (!m_pCurNode || !m_pCurNode->GetEmbedObject())
            return;
        dialog = new OvConfigProperties(m_pCurNode, properties, GetMainWindow());
    }
    m_pCurNode->OnEditProperties(dialog);
}

void OvMenuAgencyDefault::slotRename()
{
}

void OvMenuAgencyDefault::slotCopyIDToClipBoard()
{
}

void OvMenuAgencyDefault::slotNewFolder()
{
}

void OvMenuAgencyDefault::slotImportOnTree()
{
}

void OvMenuAgencyDefault::slotCollapseCurItem()
{
}

void OvMenuAgencyDefault::slotExpandCurItem()
{
}
