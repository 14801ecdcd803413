#include "OvMenuAgencySurface.h"

#include "OvFolderObject.h"
#include "OvImageResource.h"
#include "OvObjNode.h"
#include "OvTaskSurfaceLoader.h"

#include <QAction>
#include <QMenu>

OV_IMPLEMENT_RUNTIME(OvMenuAgencySurface, OvMenuAgencyBase, sizeof(OvMenuAgencySurface))

OvMenuAgencySurface::OvMenuAgencySurface() = default;

OvMenuAgencySurface::~OvMenuAgencySurface() = default;

void OvMenuAgencySurface::AppendPopupMenu(OvObjNode* node, QMenu* menu)
{
    m_pCurNode = node;
    if (!menu)
        return;
    OvObject* object = node ? node->GetEmbedObject() : nullptr;
    if (object && !object->IsClass(OvFolderObject::GetThisClass()))
        return;
    QMenu* load = menu->addMenu(GetPngIcon(QStringLiteral("orve_add")), tr("Load Surface"));
    QAction* preview = load->addAction(GetPngIcon(QStringLiteral("orve_add")),
                                       QStringLiteral("File Format Preview Dialog..."));
    connect(preview, &QAction::triggered, this, &OvMenuAgencySurface::slotLoadAnySurface);
}

void OvMenuAgencySurface::slotLoadAnySurface()
{
    // The task looks after itself from here: it lives as long as its dialogs.
    auto* task = new OvTaskSurfaceLoader;
    if (m_pCurNode)
        task->m_nParentID = m_pCurNode->GetEmbedObjectID();
    task->Execute();
}
