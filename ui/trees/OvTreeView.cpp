/*
 * Keeps a project tree in step with the objects behind it. The constructor and destructor enter
 * the tree in the views manager and take it out again; a removal message goes through UpdateView
 * to removeItemOfObject, which takes the item's children down before the item itself. The lookups
 * share one recursive search, in which a null start item means the top level and id 0 means no
 * object. Nodes left out of the display live in m_pLeftOut, which StoredItems asks for the list to
 * save.
 */
#include "OvTreeView.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvMdiWinsManager.h"
#include "OvObjNode.h"
#include "OvTreeLeftOut.h"
#include "OvTreeViewItem.h"
#include "OvViewsManager.h"

#include <QCoreApplication>
#include <QHeaderView>

OvTreeView::OvTreeView(QWidget* parent, unsigned int treeType)
    : QTreeWidget(parent), m_nTreeType(treeType), m_pLeftOut(std::make_unique<OvTreeLeftOut>())
{
    header()->hide();
    if (OvViewsManager* views = GetViewsManager())
        views->addTree(this);
}

// Defined here, where OvTreeLeftOut is a complete type, because the unique_ptr member must be able
// to delete it.
OvTreeView::~OvTreeView()
{
    if (OvViewsManager* views = GetViewsManager())
        views->removeTree(this);
}

bool OvTreeView::Serialize(OrveArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<quint16>(1);
        return ar.IsOk();
    }
    // Starts at 0, so a failed read cannot pass for version 1, the only one accepted.
    quint16 version = 0;
    ar >> version;
    if (ar.IsOk() && version == 1)
        return true;
    OutputDebugEventsLog(OvEventsLog::eCritical,
                         QCoreApplication::translate("OvTreeView", "%1::Serialize error!").arg(QStringLiteral("OvTreeView")));
    return false;
}

void OvTreeView::Reset()
{
    // Both stores must be emptied together; otherwise nodes left out of the previous content would
    // stay in m_pLeftOut after the tree is empty.
    clear();
    m_pLeftOut->Clear();
}

QStringList OvTreeView::LeaveOut(const QSet<qint64>& held)
{
    return m_pLeftOut->LeaveOut(*this, held);
}

std::vector<OvTreePlaced> OvTreeView::StoredItems()
{
    return m_pLeftOut->Arrange(*this);
}

void OvTreeView::UpdateView(void*, EUpdateMessage code, void* data)
{
    // For this code, data must point to a qint64 object id; other codes and a null pointer are
    // ignored.
    if (code == eRemoveDataObject && data)
        removeItemOfObject(*static_cast<const qint64*>(data));
}

void OvTreeView::removeItemOfObject(qint64 id)
{
    OvTreeViewItem* item = FindTreeItem(id);
    if (!item)
        return;
    while (item->childCount() > 0) {
        auto* child = static_cast<OvTreeViewItem*>(item->child(0));
        OvObjNode* node = child->GetEmbedNode();
        // A child without a node has no object to announce; the loop stops, and the remaining
        // children are destroyed with their parent below.
        if (!node)
            break;
        const int before = item->childCount();
        // A local copy, because handling the message may delete the child and its node while
        // receivers still read the id through the pointer.
        qint64 childId = node->GetEmbedObjectID();
        if (OvMessageRoute* route = GetMessageRoute())
            route->UpdateAllView(this, eRemoveDataObject, &childId);
        // A child the message did not take away (no object, or an object without item)
        // is deleted here, so the loop always ends.
        if (item->childCount() == before && item->child(0) == child)
            delete child;
    }
    // The QTreeWidgetItem destructor detaches the item from its parent or tree and deletes the
    // children it still has.
    delete item;
}

OvTreeViewItem* OvTreeView::childAt(OvTreeViewItem* under, int index) const
{
    // The cast is unchecked, so every item put into the tree must be an OvTreeViewItem.
    return static_cast<OvTreeViewItem*>(under ? under->child(index) : topLevelItem(index));
}

int OvTreeView::childCountOf(OvTreeViewItem* under) const
{
    return under ? under->childCount() : topLevelItemCount();
}

// Searches depth first and returns the first match, by the node's own id or by its object's id.
// The start item itself is not tested, and items without a node are still searched for matching
// descendants.
OvTreeViewItem* OvTreeView::FindTreeItem(qint64 id, OvTreeViewItem* under) const
{
    if (id == 0)
        return nullptr;
    const int count = childCountOf(under);
    for (int i = 0; i < count; ++i) {
        OvTreeViewItem* child = childAt(under, i);
        if (OvObjNode* node = child->GetEmbedNode()) {
            if (node->GetID() == id || node->GetEmbedObjectID() == id)
                return child;
        }
        if (OvTreeViewItem* found = FindTreeItem(id, child))
            return found;
    }
    return nullptr;
}

OvObjNode* OvTreeView::FindObjNode(qint64 id, OvTreeViewItem* under) const
{
    if (id == 0)
        return nullptr;
    const int count = childCountOf(under);
    for (int i = 0; i < count; ++i) {
        OvTreeViewItem* child = childAt(under, i);
        OvObjNode* node = child->GetEmbedNode();
        if (node && node->GetEmbedObjectID() == id)
            return node;
        if (OvTreeViewItem* found = FindTreeItem(id, child))
            return found->GetEmbedNode();
    }
    return nullptr;
}

// Null both when nothing matches and when the match is a top-level item; the result can be the
// start item itself.
OvTreeViewItem* OvTreeView::FindParentTreeItem(qint64 id, OvTreeViewItem* under) const
{
    OvTreeViewItem* item = FindTreeItem(id, under);
    return item ? static_cast<OvTreeViewItem*>(item->parent()) : nullptr;
}

OvObjNode* OvTreeView::FindParentObjNode(qint64 id, OvTreeViewItem* under) const
{
    OvTreeViewItem* parent = FindParentTreeItem(id, under);
    return parent ? parent->GetEmbedNode() : nullptr;
}

qint64 OvTreeView::GetLastestWindowID()
{
    OvMdiWinsManager* manager = GetMdiWindowsManager();
    return manager ? manager->GetLastestWindowID() : 0;
}

qint64 OvTreeView::GetLastestBridgeID()
{
    OvMdiWinsManager* manager = GetMdiWindowsManager();
    return manager ? manager->GetLastestBridgeID() : 0;
}

bool OvTreeView::HandleHelper()
{
    return false;
}
