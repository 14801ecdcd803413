/*
 * Shows data objects as a tree, keeps a check state per view and item, and reads and writes the
 * tree's arrangement. A click or the Space key lets the base class handle the event first;
 * applyCheckState then records the state under the active bridge's id and sends a show or hide
 * message. When the active view changes, UpdateView reads those records back into the check boxes.
 * Saving walks the placed items recursively through serializeItem_V1, and loadItems rebuilds them,
 * so these two must keep the same field order.
 */
#include "OvDataTreeView.h"

#include "OrveArchive.h"
#include "OvDataMsgRoute.h"
#include "OvDataTreeNode.h"
#include "OvDataTreeViewItem.h"
#include "OvEventsLog.h"
#include "OvMainWindow.h"
#include "OvMdiWinsManager.h"
#include "OvMenuAgencyDefault.h"
#include "OvMenuAgencyFactory.h"
#include "OvTTreeItemsOperator.h"
#include "OvTreeItemNodeAttrMgr.h"
#include "OvTreeLeftOut.h"
#include "OvTreeSerializeLimits.h"
#include "OvUiMessageRoute.h"
#include "OvUiPrompts.h"
#include "OvViewsBridge.h"
#include "OvViewsManager.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidgetItemIterator>

#include <utility>
#include <vector>

namespace {

using DataOperator = OvTTreeItemsOperator<OvDataTreeView, OvDataTreeViewItem, OvDataTreeNode>;

// Null when there is no windows manager; callers treat a null bridge as having no active view.
OvViewsBridge* activeBridge()
{
    OvMdiWinsManager* windows = GetMdiWindowsManager();
    return windows ? windows->GetLastestViewBridge() : nullptr;
}

// A stored data item: its node record plus the data node's version, then name,
// type, expanded flag and children block.
constexpr qint64 kMinItemBytes = OvTreeSerializeLimits::kObjNodeRecordBytes + 2 + 8 + OvTreeSerializeLimits::kItemTailBytes;

} // namespace

OvDataTreeView::OvDataTreeView(QWidget* parent) : OvTreeView(parent, OvViewsManager::eDataTree)
{
    setEnabled(false);
    setDragDropMode(QAbstractItemView::InternalMove);
    setupHeader();
}

OvDataTreeView::~OvDataTreeView()
{
    // The items, those left out too, go before the operator that made them.
    Reset();
}

void OvDataTreeView::setupHeader()
{
    setColumnCount(2);
    setHeaderLabels({tr("Object"), tr("Type")});
    setHeaderHidden(false);
    setColumnWidth(0, 200);
    setColumnWidth(1, 200);
}

OvTreeViewItem* OvDataTreeView::CreateTreeViewItem(OvTreeViewItem* parent)
{
    // Gives null when the parent is null or not a data tree item, so callers have to check the
    // result.
    return DataOperator::NewChildItem(parent);
}

OvTreeViewItem* OvDataTreeView::CreateRootTreeViewItem()
{
    return DataOperator::NewRootItem(this);
}

OvTreeItemsOperator* OvDataTreeView::GetTreeItemsOperator()
{
    return DataOperator::Once(m_pOperator, this);
}

void OvDataTreeView::UpdateView(void* sender, EUpdateMessage code, void* data)
{
    OvTreeView::UpdateView(sender, code, data);
    if (code != eActiveViewChanged)
        return;
    // The sender may pass the newly active bridge in data; without it the windows manager is
    // asked. If neither yields a bridge, the id stays 0, which switches the check boxes off.
    OvViewsBridge* bridge = data ? static_cast<OvViewsBridge*>(data) : activeBridge();
    const qint64 bridgeId = bridge ? bridge->GetBridgeID() : 0;
    for (int i = 0; i < topLevelItemCount(); ++i)
        setAllItemsCheckState(static_cast<OvTreeViewItem*>(topLevelItem(i)), bridgeId);
}

// Applies one view's stored states to an item and, by recursion, to its whole subtree. An item
// with no record for that view becomes unchecked. This only reads the records and sends no show or
// hide message itself.
void OvDataTreeView::setAllItemsCheckState(OvTreeViewItem* item, qint64 bridgeId)
{
    if (!item)
        return;
    if (bridgeId != 0) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        OvTreeNodeViewAttr attr;
        OvViewsManager* views = GetViewsManager();
        OvTreeItemNodeAttrMgr* attrs = views ? views->GetTreeNodeAttrMgr() : nullptr;
        if (attrs && attrs->GetItemNodeAttr(bridgeId, item->GetDataObjID(), attr))
            item->setCheckState(0, static_cast<Qt::CheckState>(attr.GetCheckState()));
        else
            item->setCheckState(0, Qt::Unchecked);
    } else {
        // Without a view there is nothing to show or hide, so the user can't toggle the box until
        // a later call with a nonzero id restores the flag.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    for (int i = 0; i < item->childCount(); ++i)
        setAllItemsCheckState(static_cast<OvTreeViewItem*>(item->child(i)), bridgeId);
}

// Does nothing without an active view or a node. The state is saved under the bridge id and the
// item's data object id, the same pair setAllItemsCheckState looks up when that view becomes
// active again.
void OvDataTreeView::applyCheckState(OvDataTreeViewItem* item, bool waitCursor)
{
    OvViewsBridge* bridge = activeBridge();
    OvObjNode* node = item ? item->GetEmbedNode() : nullptr;
    if (!bridge || !node)
        return;
    // Qt stacks override cursors, so this call needs exactly one restore. Any return added between
    // here and the end of the method would leave the wait cursor on.
    if (waitCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const Qt::CheckState state = item->checkState(0);
    OvTreeNodeViewAttr attr(item->GetDataObjID());
    attr.SetCheckState(state);
    OvViewsManager* views = GetViewsManager();
    if (OvTreeItemNodeAttrMgr* attrs = views ? views->GetTreeNodeAttrMgr() : nullptr)
        attrs->SetItemNodeAttr(bridge->GetBridgeID(), attr);
    if (OvUiMessageRoute* route = GetUiMessageRoute())
        route->UpdateAllView(this, state == Qt::Checked ? eShowObject : eHideObject, node);
    if (waitCursor)
        QApplication::restoreOverrideCursor();
}

void OvDataTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first because Qt toggles the check box while handling the release;
    // applyCheckState would otherwise read the old state. It then runs for a left release anywhere
    // on a data item, even if the state did not change.
    OvTreeView::mouseReleaseEvent(event);
    auto* item = dynamic_cast<OvDataTreeViewItem*>(itemAt(event->pos()));
    if (event->button() == Qt::LeftButton) {
        applyCheckState(item, true);
    } else if (event->button() == Qt::RightButton) {
        QMenu menu(this);
        // A click beside the items passes a null node; the menu is shown only if the factory added
        // something to it.
        OvMenuAgencyFactory::AppendPopupMenu(item ? item->GetEmbedNode() : nullptr, &menu);
        if (!menu.isEmpty())
            OvUiPrompts::ExecMenu(&menu, event->globalPos());
    }
}

void OvDataTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    OvTreeView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    auto* item = dynamic_cast<OvDataTreeViewItem*>(itemAt(event->pos()));
    OvDataTreeNode* node = item ? item->GetDataTreeNode() : nullptr;
    if (!node)
        return;
    OvMenuAgencyDefault agency;
    // The node has to be set before SlotProperties is called, since the slot takes no argument to
    // say which node is meant.
    agency.SetCurEmbedNode(node);
    agency.SlotProperties();
}

void OvDataTreeView::keyPressEvent(QKeyEvent* event)
{
    auto* item = dynamic_cast<OvDataTreeViewItem*>(currentItem());
    if (event->key() == Qt::Key_Delete) {
        // Delete without a node under the current item ends here, and the base class does not see
        // the key.
        OvObjNode* node = item ? item->GetEmbedNode() : nullptr;
        if (!node)
            return;
        const QMessageBox::StandardButton answer = OvUiPrompts::Question(
            GetMainWindow(), QStringLiteral("OvExplorer2009.12"), tr("Are you sure to delete this Object?"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
        // The message carries a pointer to this local, valid only until the block ends, so a
        // receiver must copy the id and not keep the pointer.
        qint64 id = node->GetEmbedObjectID();
        if (OvUiMessageRoute* route = GetUiMessageRoute())
            route->UpdateAllView(this, eRemoveDataObject, &id);
        return;
    }
    OvTreeView::keyPressEvent(event);
    // As with the mouse, the base class has already toggled the box by now. The current item is
    // fetched again because handling the key may have changed it.
    if (event->key() == Qt::Key_Space)
        applyCheckState(dynamic_cast<OvDataTreeViewItem*>(currentItem()), false);
}

void OvDataTreeView::dropEvent(QDropEvent* event)
{
    // Lists each item with its parent in depth-first order. Swapping siblings A and B changes the
    // sequence; dropping B onto A keeps the order A, B but changes B's parent. Comparing both
    // parts thus notices either kind of move, while a drop that changes nothing leaves the flag
    // alone.
    const auto arrangement = [this] {
        std::vector<std::pair<const QTreeWidgetItem*, const QTreeWidgetItem*>> items;
        for (QTreeWidgetItemIterator it(this); *it; ++it)
            items.emplace_back(*it, (*it)->parent());
        return items;
    };
    const auto before = arrangement();
    OvTreeView::dropEvent(event);
    // The arrangement is saved with the project: a move is a change, which closing asks to save.
    if (arrangement() != before)
        SetModifiedFlag(true);
}

bool OvDataTreeView::Serialize(OrveArchive& ar)
{
    if (!OvTreeView::Serialize(ar))
        return false;
    // This version follows the base class's data and covers the top-level block. Reading accepts
    // only 1, so a new layout needs both a new number and a branch for it here.
    quint16 version = 1;
    if (ar.IsStoring()) {
        ar << version;
    } else {
        ar >> version;
        if (!ar.IsOk() || version != 1) {
            OutputDebugEventsLog(OvEventsLog::eCritical, tr("%1::Serialize error!").arg(QStringLiteral("OvDataTreeView")));
            return false;
        }
    }
    // A tree read only in part is reported, so the project is not taken for loaded.
    return serialize_V1(ar);
}

bool OvDataTreeView::serialize_V1(OrveArchive& ar)
{
    if (ar.IsStoring()) {
        const std::vector<OvTreePlaced> items = StoredItems();
        // The count goes ahead of the items because loadItems reads it first to know how many
        // records follow.
        ar << quint64(items.size());
        for (const OvTreePlaced& item : items) {
            if (!serializeItem_V1(ar, item)) {
                OutputDebugEventsLog(OvEventsLog::eCritical, QStringLiteral("OvDataTreeView::serialize_V1 error!"));
                return false;
            }
        }
        return ar.IsOk();
    }
    setupHeader();
    if (!loadItems(ar, nullptr, 0)) {
        OutputDebugEventsLog(OvEventsLog::eCritical, QStringLiteral("OvDataTreeView::serialize_V1 error!"));
        return false;
    }
    return true;
}

// Writes an item before its children: node record, name, type, expanded flag, then version 1, the
// child count and each child in the same form. loadItems reads exactly this order, and
// kMinItemBytes is derived from it, so a change to the layout touches all three places.
bool OvDataTreeView::serializeItem_V1(OrveArchive& ar, const OvTreePlaced& placed)
{
    OvObjNode* node = placed.item ? placed.item->GetEmbedNode() : nullptr;
    // An item without a node cannot be stored; the failure travels up through the recursion and
    // ends the whole save.
    if (!node)
        return false;
    if (!node->Serialize(ar))
        return false;
    ar << placed.item->text(0) << placed.item->text(1) << placed.expanded;
    ar << quint16(1) << quint64(placed.children.size());
    for (const OvTreePlaced& child : placed.children) {
        if (!serializeItem_V1(ar, child)) {
            OutputDebugEventsLog(OvEventsLog::eCritical, QStringLiteral("OvDataTreeView::serializeItem_V1 error!"));
            return false;
        }
    }
    return ar.IsOk();
}

bool OvDataTreeView::loadItems(OrveArchive& ar, OvDataTreeViewItem* parent, int depth)
{
    quint64 count = 0;
    // The top level has depth 0 and depth kMaxDepth is still accepted; one level deeper fails
    // before its count is read. This bounds the recursion for whatever nesting the archive
    // contains.
    if (depth > OvTreeSerializeLimits::kMaxDepth || !ar.ReadCount(count, kMinItemBytes))
        return false;
    for (quint64 i = 0; i < count; ++i) {
        // The smart pointer frees the node if reading fails before an item exists. After that,
        // release() hands it to the item, which owns it from then on.
        auto node = std::make_unique<OvDataTreeNode>();
        QString name, type;
        bool expanded = false;
        if (!node->Serialize(ar))
            return false;
        ar >> name >> type >> expanded;
        if (!ar.IsOk())
            return false;
        auto* item = parent ? new OvDataTreeViewItem(parent, node.release()) : new OvDataTreeViewItem(this, node.release());
        item->setText(0, name);
        item->setText(1, type);
        item->UpdateCheckBox();
        // UpdateCheckBox has just given the item an unchecked box; removing the flag keeps it
        // inactive until UpdateView applies the states of an active view.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        quint16 childVersion = 0;
        ar >> childVersion;
        // The child block has its own version ahead of its count. A leaf still stores both, with a
        // count of 0, so the recursive call returns at once with true.
        if (!ar.IsOk() || childVersion != 1 || !loadItems(ar, item, depth + 1)) {
            OutputDebugEventsLog(OvEventsLog::eCritical, QStringLiteral("OvDataTreeView::serializeItem_V1 error!"));
            return false;
        }
        // After the children, which an item needs before it can show expanded.
        if (item->treeWidget() == this)
            item->setExpanded(expanded);
    }
    return true;
}
