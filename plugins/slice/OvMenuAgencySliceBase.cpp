/*
 * Offers the conversion of a surface to a regular slice in the context menu and carries it out.
 * AppendPopupMenu remembers the node and adds the action; the slot later reads that node, lets the
 * user name the slice on a dialog page, has the page create it, and passes it to the views
 * manager.
 */
#include "OvMenuAgencySliceBase.h"

#include "OvEventsLog.h"
#include "OvFolderObject.h"
#include "OvImageResource.h"
#include "OvMainWindow.h"
#include "OvObjNode.h"
#include "OvPageConvertSurfaceToRegularSlice.h"
#include "OvRegularSlice.h"
#include "OvSheetDialogBase.h"
#include "OvSurface.h"
#include "OvUiMessageRoute.h"
#include "OvUiPrompts.h"
#include "OvViewsManager.h"

#include <QAction>
#include <QMenu>

#include <memory>

OV_IMPLEMENT_RUNTIME(OvMenuAgencySliceBase, OvMenuAgencyBase, sizeof(OvMenuAgencySliceBase))

OvMenuAgencySliceBase::OvMenuAgencySliceBase() = default;

OvMenuAgencySliceBase::~OvMenuAgencySliceBase() = default;

void OvMenuAgencySliceBase::AppendPopupMenu(OvObjNode* node, QMenu* menu)
{
    // Stored before the checks, so the slot never works on the node of an earlier menu.
    m_pCurNode = node;
    OvObject* object = node ? node->GetEmbedObject() : nullptr;
    if (!menu || !object || !object->IsClass(OvSurface::GetThisClass()))
        return;
    QAction* convert = menu->addAction(GetPngIcon(QStringLiteral("orve_add")), tr("&Convert to Regular Slice"));
    connect(convert, &QAction::triggered, this, &OvMenuAgencySliceBase::slotConvertToRegularSlice);
}

void OvMenuAgencySliceBase::slotConvertToRegularSlice()
{
    if (!m_pCurNode)
        return;
    auto* surface = dynamic_cast<OvSurface*>(m_pCurNode->GetEmbedObject());
    OvSheetDialogBase dialog(GetMainWindow());
    dialog.SetApplyVisible(false);
    auto* page = new OvPageConvertSurfaceToRegularSlice(&dialog);
    page->InitBySurface(surface);
    dialog.AddPage(page, tr("Conver Surface to Regular Slice"));
    if (OvUiPrompts::ExecDialog(&dialog) != QDialog::Accepted || !surface)
        return;
    // The slice is held here until the views manager takes it; without a manager it is deleted on
    // return.
    std::unique_ptr<OvRegularSlice> slice(page->CreateSlice(*surface));
    if (!slice) {
        OutputEventsLog(OvEventsLog::eCritical,
                        tr("Fail to convert surface [%1] to a regular slice.").arg(surface->GetName()));
        return;
    }
    if (OvViewsManager* views = GetViewsManager())
        views->slotAddSubDataObj(slice.release(), surface);
}
