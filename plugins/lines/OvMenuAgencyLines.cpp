/*
 * Fills the context menu for a node of the data tree and starts the task behind the chosen item.
 * AppendPopupMenu remembers the node, and the slots read it later to give the task its object's
 * id, so the node must still exist when an item is triggered.
 */
#include "OvMenuAgencyLines.h"

#include "OvFolderObject.h"
#include "OvImageResource.h"
#include "OvObjNode.h"
#include "OvPolylineObj.h"
#include "OvTaskAttchToSurface.h"
#include "OvTaskPolylineLoader.h"

#include <QAction>
#include <QMenu>

OV_IMPLEMENT_RUNTIME(OvMenuAgencyLines, OvMenuAgencyBase, sizeof(OvMenuAgencyLines))

OvMenuAgencyLines::OvMenuAgencyLines() = default;

OvMenuAgencyLines::~OvMenuAgencyLines() = default;

void OvMenuAgencyLines::AppendPopupMenu(OvObjNode* node, QMenu* menu)
{
    // Stored before the menu is checked, and also when null, so that a slot does not act on the
    // node of an earlier menu.
    m_pCurNode = node;
    if (!menu)
        return;
    OvObject* object = node ? node->GetEmbedObject() : nullptr;
    // A polyline gets the attach item alone, and other objects that are not folders get nothing. A
    // folder, or no object, goes on to the load item.
    if (object && !object->IsClass(OvFolderObject::GetThisClass())) {
        if (dynamic_cast<OvPolylineObj*>(object)) {
            QAction* attach = menu->addAction(GetPngIcon(QStringLiteral("orve_add")), tr("Attach To Surface"));
            connect(attach, &QAction::triggered, this, &OvMenuAgencyLines::slotAttachPolylineToSurface);
        }
        return;
    }
    QAction* load = menu->addAction(GetPngIcon(QStringLiteral("orve_add")), tr("Load Scattered as Polyline"));
    connect(load, &QAction::triggered, this, &OvMenuAgencyLines::slotLoadPolyline);
}

void OvMenuAgencyLines::slotLoadPolyline()
{
    // The task looks after itself from here: it lives as long as its dialog.
    auto* task = new OvTaskPolylineLoader;
    if (m_pCurNode)
        task->m_nTargetObjID = m_pCurNode->GetEmbedObjectID();
    task->Execute();
}

void OvMenuAgencyLines::slotAttachPolylineToSurface()
{
    // Execute makes the task a child of its dialog, so it is not deleted here.
    auto* task = new OvTaskAttchToSurface;
    if (m_pCurNode)
        task->m_nTargetObjID = m_pCurNode->GetEmbedObjectID();
    task->Execute();
}
