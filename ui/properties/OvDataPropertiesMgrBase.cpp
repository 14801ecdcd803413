/*
 * Keeps one properties dialog per node and updates the open dialogs as views change.
 * OnEditProperties lists and shows a dialog, while UpdateView deletes or refreshes dialogs in
 * answer to messages. A dialog being destroyed takes itself out of the list through
 * ErasePropertiesConfig, so the list can change while a dialog is deleted, which the loops here
 * allow for.
 */
#include "OvDataPropertiesMgrBase.h"

#include "OvConfigProperties.h"
#include "OvMdiWinsManager.h"
#include "OvViewsBridge.h"
#include "OvViewsManager.h"
#include "OvWindowBase.h"

OvDataPropertiesMgrBase::OvDataPropertiesMgrBase() = default;

OvDataPropertiesMgrBase::~OvDataPropertiesMgrBase()
{
    // Each dialog erases itself from the list while it is destroyed.
    while (!m_dialogs.isEmpty()) {
        OvConfigProperties* dialog = m_dialogs.first();
        delete dialog;
        // Lets the loop end even if the dialog did not take itself out; removing an entry that is
        // already gone does nothing.
        m_dialogs.removeOne(dialog);
    }
}

OvConfigProperties* OvDataPropertiesMgrBase::FindConfigProperties(const OvObjNode* node)
{
    if (!node)
        return nullptr;
    for (OvConfigProperties* dialog : m_dialogs) {
        if (dialog->GetEmbedNode() == node)
            return dialog;
    }
    return nullptr;
}

void OvDataPropertiesMgrBase::ErasePropertiesConfig(OvConfigProperties* dialog)
{
    m_dialogs.removeOne(dialog);
}

bool OvDataPropertiesMgrBase::OnEditProperties(OvObjNode* node, qint64 windowId, qint64 bridgeId,
                                               OvConfigProperties* dialog)
{
    if (dialog) {
        OvConfigProperties* listed = FindConfigProperties(node);
        if (listed && listed != dialog) {
            delete dialog;
            dialog = listed;
        } else if (!listed) {
            m_dialogs.append(dialog);
        }
    } else {
        dialog = FindConfigProperties(node);
        if (!dialog)
            return false;
    }
    dialog->RefreshPages(windowId, bridgeId);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return true;
}

void OvDataPropertiesMgrBase::UpdateView(void*, EUpdateMessage code, void* data)
{
    if (code == eRemoveDataObject) {
        OvViewsManager* views = GetViewsManager();
        OvObjNode* node = views && data ? views->GetDataObjNode(*static_cast<const qint64*>(data)) : nullptr;
        if (OvConfigProperties* dialog = FindConfigProperties(node))
            delete dialog;
        return;
    }
    if (code != eActiveViewChanged)
        return;
    OvMdiWinsManager* windows = GetMdiWindowsManager();
    OvViewsBridge* bridge = static_cast<OvViewsBridge*>(data);
    // Without a bridge in the message the windows manager's own is used; if it has none either,
    // both ids stay 0 for the refresh.
    if (!bridge && windows)
        bridge = windows->GetLastestViewBridge();
    qint64 windowId = 0;
    qint64 bridgeId = 0;
    if (bridge && windows) {
        windowId = windows->GetLastestWindowID();
        bridgeId = windows->GetLastestBridgeID();
    }
    // Works on a copy because a refresh may close a dialog; the contains test then skips one that
    // has left the list.
    const QList<OvConfigProperties*> dialogs = m_dialogs;
    for (OvConfigProperties* dialog : dialogs) {
        if (m_dialogs.contains(dialog))
            dialog->RefreshPages(windowId, bridgeId);
    }
}
