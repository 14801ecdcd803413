/*
 * Offers the contour commands in a node's context menu and starts a trace task for that node.
 * AppendPopupMenu remembers the node in m_pCurNode and adds at most one action, chosen by the
 * class of the node's object. The action's slot then makes a new task for the remembered node and
 * runs one of its Execute variants, so the node has to be set before a slot can do anything.
 */
#include "OvMenuAgencyContour.h"

#include "OvImageResource.h"
#include "OvIrreSurface.h"
#include "OvObjNode.h"
#include "OvSurface.h"
#include "OvTaskTraceContour.h"
#include "OvTextureSurface.h"
#include "OvTriangleMesh.h"

#include <QMenu>

OV_IMPLEMENT_RUNTIME(OvMenuAgencyContour, OvMenuAgencyBase, sizeof(OvMenuAgencyContour))

namespace {

OvTaskTraceContour* newTask(OvObjNode* node)
{
    // The task looks after itself from here: it lives as long as its dialog.
    auto* task = new OvTaskTraceContour;
    task->SetSourceNode(node);
    return task;
}

} // namespace

OvMenuAgencyContour::OvMenuAgencyContour() = default;

OvMenuAgencyContour::~OvMenuAgencyContour() = default;

void OvMenuAgencyContour::AppendPopupMenu(OvObjNode* node, QMenu* menu)
{
    // Stored ahead of the checks, so a call with a null node also forgets the node of the previous
    // menu.
    m_pCurNode = node;
    OvObject* object = node ? node->GetEmbedObject() : nullptr;
    if (!menu || !object)
        return;
    const QIcon icon = GetPngIcon(QStringLiteral("orve_add"));
    if (object->IsClass(OvTextureSurface::GetThisClass()) || object->IsClass(OvSurface::GetThisClass()) ||
        object->IsClass(OvIrreSurface::GetThisClass()))
        menu->addAction(icon, QStringLiteral("New &Contour"), this, &OvMenuAgencyContour::slotNewContour);
    else if (object->IsClass(OvTriangleMesh::GetThisClass()))
        menu->addAction(icon, QStringLiteral("New &Contour1"), this, &OvMenuAgencyContour::slotNewContour1);
}

void OvMenuAgencyContour::slotNewContour()
{
    if (m_pCurNode)
        newTask(m_pCurNode)->Execute2();
}

void OvMenuAgencyContour::slotNewContour1()
{
    if (m_pCurNode)
        newTask(m_pCurNode)->Execute();
}

void OvMenuAgencyContour::slotNewContour2()
{
    if (m_pCurNode)
        newTask(m_pCurNode)->Execute1();
}
