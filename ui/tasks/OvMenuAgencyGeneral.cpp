/*
 * Offers "New Folder" on folders and on the empty area of a tree, and shows a folder's properties.
 * The class is registered for both places when the library loads, and the factory then creates an
 * instance for each such menu. AppendPopupMenu() stores the node, on which the slots act once the
 * user picks an entry.
 */
#include "OvMenuAgencyGeneral.h"

#include "OvConfigProperties.h"
#include "OvDataPropertiesMgrBase.h"
#include "OvMainWindow.h"
#include "OvPageGeneral.h"
#include "OvFolderObject.h"
#include "OvImageResource.h"
#include "OvMenuAgencyFactory.h"
#include "OvObjNode.h"
#include "OvProject.h"
#include "OvViewsManager.h"

#include <QAction>
#include <QMenu>

OV_IMPLEMENT_RUNTIME(OvMenuAgencyGeneral, OvMenuAgencyBase, sizeof(OvMenuAgencyGeneral))

namespace {
// Registered when this library loads, before any plug-in, so that "New Folder"
// precedes every plug-in item.
const int s_registered = [] {
    // The null data class goes to the list for the empty area, the folder class to the list for
    // nodes.
    OV_ObjToMenu_ClassInit(nullptr, OvMenuAgencyGeneral::GetThisClass());
    OV_ObjToMenu_ClassInit(OvFolderObject::GetThisClass(), OvMenuAgencyGeneral::GetThisClass());
    return 0;
}();
} // namespace

OvMenuAgencyGeneral::OvMenuAgencyGeneral() = default;

OvMenuAgencyGeneral::~OvMenuAgencyGeneral() = default;

void OvMenuAgencyGeneral::AppendPopupMenu(OvObjNode* node, QMenu* menu)
{
    m_pCurNode = node;
    if (!menu)
        return;
    OvObject* object = node ? node->GetEmbedObject() : nullptr;
    // Only an object of another kind stops here; a null node, meaning the empty area, goes on to
    // get the item.
    if (object && !dynamic_cast<OvFolderObject*>(object))
        return;
    QAction* action = menu->addAction(GetPngIcon(QStringLiteral("orve_add")), tr("New Folder"));
    connect(action, &QAction::triggered, this, &OvMenuAgencyGeneral::slotNewFolder);
}

void OvMenuAgencyGeneral::slotNewFolder()
{
    OvViewsManager* views = GetViewsManager();
    // The project owns the folder; without one it would belong to nobody.
    if (!views || !GetProject())
        return;
    auto* folder = new OvFolderObject;
    folder->SetID(CreateUniqueID());
    folder->SetName(tr("New Folder"));
    // The folder has its id and name before it is handed over. From the empty area m_pCurNode is
    // null, so the folder is added without a parent node.
    views->slotAddSubDataObj(folder, m_pCurNode);
}

void OvMenuAgencyGeneral::SlotProperties()
{
    OvViewsManager* views = GetViewsManager();
    OvDataPropertiesMgrBase* properties = views ? views->GetPropertiesSheetMgr() : nullptr;
    if (!properties)
        return;
    OvConfigProperties* dialog = properties->FindConfigProperties(m_pCurNode);
    if (!dialog) {
        if (!m_pCurNode || !dynamic_cast<OvFolderObject*>(m_pCurNode->GetEmbedObject()))
            return;
        dialog = new OvConfigProperties(m_pCurNode, properties, GetMainWindow());
        // The page is added only when the dialog is made, so a dialog that is reused does not get
        // a second "General" page.
        dialog->AddPage(new OvPageGeneral, tr("General"), dialog->GetGeneralIconName());
    }
    m_pCurNode->OnEditProperties(dialog);
}
