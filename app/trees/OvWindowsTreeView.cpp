/*
 * Keeps the windows tree in step with the project's windows, in both directions. UpdateView turns
 * project and window messages into folders, items and check marks. The mouse and key handlers turn
 * the user's check marks into open or close calls through followCheckState, and SlotDeleteCurItem
 * removes windows together with their items. Items and windows are matched by window id, not by
 * pointer. UpdateView sets check marks without calling followCheckState, so a message does not
 * come back as a new open or close call.
 */
#include "OvWindowsTreeView.h"

#include "OvMainWindow.h"
#include "OvMdiArea.h"
#include "OvMdiWinsManager.h"
#include "OvTTreeItemsOperator.h"
#include "OvTreeRecords.h"
#include "OvTreeSerializeLimits.h"
#include "OvUiPrompts.h"
#include "OvViewsManager.h"
#include "OvWindowBase.h"
#include "OvWindowTreeMenuAgency.h"
#include "OvWindowsTreeNode.h"
#include "OvWindowsTreeViewItem.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

using WindowsOperator = OvTTreeItemsOperator<OvWindowsTreeView, OvWindowsTreeViewItem, OvWindowsTreeNode>;

// 29 for the base node record, 18 for version, kind and id, and 19 for name, expanded flag and
// children block give 66 bytes. It is a lower bound, so it must not exceed what a stored item
// really takes.
constexpr qint64 kMinItemBytes =
    OvTreeSerializeLimits::kObjNodeRecordBytes + OvWindowsTreeNode::kRecordTailBytes + OvTreeSerializeLimits::kItemTailBytes;

struct Folder
{
    qint64 kind;
    const char* name;
};

// The kinds must stay within 1 to 4, the range that OvWindowsTreeNode::IsFolder accepts. A folder
// outside it would count as a window and get a check box.
const Folder kFolders[] = {{1, "3D Windows"}, {2, "Section Windows"}, {3, "Face Windows"}, {4, "Plot Windows"}};

// Searches the direct children and returns the first match. A null folder ends the loop at once
// and gives null, so callers may pass a failed folder lookup straight in. With matchType false the
// id alone decides and type is ignored.
OvWindowsTreeViewItem* windowChild(OvWindowsTreeViewItem* folder, qint64 id, qint64 type, bool matchType)
{
    for (int i = 0; folder && i < folder->childCount(); ++i) {
        auto* child = dynamic_cast<OvWindowsTreeViewItem*>(folder->child(i));
        OvWindowsTreeNode* node = child ? child->GetWindowsNode() : nullptr;
        if (node && node->GetWindowID() == id && (!matchType || node->GetKind() == type))
            return child;
    }
    return nullptr;
}

} // namespace

OvWindowsTreeView::OvWindowsTreeView(QWidget* parent) : OvTreeView(parent, OvViewsManager::eWindowsTree)
{
    setEnabled(false);
}

OvWindowsTreeView::~OvWindowsTreeView()
{
    clear();
}

OvTreeViewItem* OvWindowsTreeView::CreateTreeViewItem(OvTreeViewItem* parent)
{
    return WindowsOperator::NewChildItem(parent);
}

OvTreeViewItem* OvWindowsTreeView::CreateRootTreeViewItem()
{
    return WindowsOperator::NewRootItem(this);
}

OvWindowsTreeViewItem* OvWindowsTreeView::CreateWindowItem(OvTreeViewItem* parent)
{
    // The downcast relies on CreateTreeViewItem making OvWindowsTreeViewItem objects; an override
    // that makes another type would break it.
    return static_cast<OvWindowsTreeViewItem*>(CreateTreeViewItem(parent));
}

OvWindowsTreeViewItem* OvWindowsTreeView::CreateRootWindowItem()
{
    return static_cast<OvWindowsTreeViewItem*>(CreateRootTreeViewItem());
}

OvTreeItemsOperator* OvWindowsTreeView::GetTreeItemsOperator()
{
    return WindowsOperator::Once(m_pOperator, this);
}

void OvWindowsTreeView::_resetWindowTreeFolder()
{
    clear();
    for (const Folder& folder : kFolders) {
        OvWindowsTreeViewItem* item = CreateRootWindowItem();
        auto* node = new OvWindowsTreeNode;
        // The kind goes in before UpdateCheckBox, because a fresh node has kind -1 and would count
        // as a window, which gets a check box. The text waits for SetEmbedNode, since setText also
        // copies it into the node's name.
        node->SetKind(folder.kind);
        item->SetEmbedNode(node);
        item->setText(0, QString::fromLatin1(folder.name));
        item->UpdateCheckBox();
    }
}

// Looks at the top level alone. It returns null while the tree has no folders, as after
// eUnloadProject, and UpdateView then ignores window messages.
OvWindowsTreeViewItem* OvWindowsTreeView::GetWindowFolderItem(qint64 folderType) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        auto* item = dynamic_cast<OvWindowsTreeViewItem*>(topLevelItem(i));
        OvWindowsTreeNode* node = item ? item->GetWindowsNode() : nullptr;
        if (node && node->GetKind() == folderType)
            return item;
    }
    return nullptr;
}

void OvWindowsTreeView::UpdateView(void* sender, EUpdateMessage code, void* data)
{
    OvTreeView::UpdateView(sender, code, data);
    switch (code) {
    case eNewProject:
        _resetWindowTreeFolder();
        break;
    case eUnloadProject:
        clear();
        break;
    case eWindowCreated: {
        auto* window = static_cast<OvWindowBase*>(data);
        if (!window)
            break;
        OvWindowsTreeViewItem* folder = GetWindowFolderItem(OvWindowBase::GetWindowFolderType(window->GetWindowType()));
        if (!folder)
            break;
        // An existing item with the same id and type is reused, so a second message for a window
        // refreshes its entry instead of adding another.
        OvWindowsTreeViewItem* item = windowChild(folder, window->GetWindowID(), window->GetWindowType(), true);
        if (!item)
            item = CreateWindowItem(folder);
        item->setCheckState(0, Qt::Checked);
        // The node takes over the window's type and id, the values by which later messages find
        // the item and followCheckState names the window.
        static_cast<OvWindowsTreeNode*>(item->CreateObjNode(item))->FillFromWindow(window);
        item->setText(0, window->GetWindowName());
        folder->setExpanded(true);
        setCurrentItem(item);
        break;
    }
    case eWindowErased: {
        auto* window = static_cast<OvWindowBase*>(data);
        if (!window)
            break;
        OvWindowsTreeViewItem* folder = GetWindowFolderItem(OvWindowBase::GetWindowFolderType(window->GetWindowType()));
        // An erased window keeps its item, just unchecked, so the user can open it again from
        // here. The id is enough for the match, and the 0 passed as type has no effect.
        if (OvWindowsTreeViewItem* item = windowChild(folder, window->GetWindowID(), 0, false))
            item->setCheckState(0, Qt::Unchecked);
        break;
    }
    default:
        break;
    }
}

void OvWindowsTreeView::followCheckState(OvWindowsTreeViewItem* item)
{
    OvWindowsTreeNode* node = item ? item->GetWindowsNode() : nullptr;
    OvMdiWinsManager* windows = GetMdiWindowsManager();
    // A folder's kind is not a window type and must not reach the manager as one.
    if (!node || node->IsFolder() || !windows)
        return;
    if (item->checkState(0) == Qt::Checked)
        windows->SlotOpenWindow(node->GetKind(), node->GetWindowID());
    else
        windows->SlotCloseWindow(node->GetKind(), node->GetWindowID());
}

void OvWindowsTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    auto* item = dynamic_cast<OvWindowsTreeViewItem*>(itemAt(event->pos()));
    const bool windowItem = item && item->IsWindowItem();
    // Read before the base handler runs, as that call may toggle the box. Comparing the two states
    // tells a click that changed the check mark from one elsewhere on the row: Unchecked before
    // and Checked after opens the window, equal states do nothing.
    const Qt::CheckState before = windowItem ? item->checkState(0) : Qt::Unchecked;
    OvTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        if (windowItem && item->checkState(0) != before)
            followCheckState(item);
    } else if (event->button() == Qt::RightButton) {
        // A right click must leave the mark as it was: this path does not call followCheckState,
        // so a changed mark would no longer agree with the window.
        if (windowItem)
            item->setCheckState(0, before);
        QMenu menu(this);
        OvWindowTreeMenuAgency agency;
        agency.AppendItemMenu(item, &menu);
        // A delete entry chosen during this call can destroy item, so nothing after it may use
        // that pointer.
        if (!menu.isEmpty())
            OvUiPrompts::ExecMenu(&menu, event->globalPos());
    }
}

void OvWindowsTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    OvTreeView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    auto* item = dynamic_cast<OvWindowsTreeViewItem*>(itemAt(event->pos()));
    if (!item)
        return;
    // The base handler may just have collapsed the folder on this double-click; expanding it
    // afterwards leaves it open either way.
    if (item->IsFolder()) {
        item->setExpanded(true);
        return;
    }
    OvMdiWinsManager* windows = GetMdiWindowsManager();
    OvWindowsTreeNode* node = item->GetWindowsNode();
    // A double-click brings forward a window that the manager returns for this id. If there is
    // none, nothing happens; opening is left to the check box.
    OvWindowBase* window = windows && node ? windows->GetMdiWindow(node->GetWindowID()) : nullptr;
    OvMainWindow* main = GetMainWindow();
    if (window && main && main->GetMdiArea())
        main->GetMdiArea()->setActiveSubWindow(window);
}

void OvWindowsTreeView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        SlotDeleteCurItem();
        return;
    }
    OvTreeView::keyPressEvent(event);
    // The base handler toggles the box on Space, so this must come after it to see the new state.
    if (event->key() == Qt::Key_Space) {
        auto* item = dynamic_cast<OvWindowsTreeViewItem*>(currentItem());
        if (item && item->IsWindowItem())
            followCheckState(item);
    }
}

void OvWindowsTreeView::SlotDeleteCurItem()
{
    auto* item = dynamic_cast<OvWindowsTreeViewItem*>(currentItem());
    OvWindowsTreeNode* node = item ? item->GetWindowsNode() : nullptr;
    if (!node)
        return;
    // The manager is told first, while the node can still supply kind and id. The eWindowErased
    // handling in UpdateView unchecks the item without deleting it, so such a message leaves
    // windowItem valid for the delete below.
    const auto deleteWindowOf = [](OvWindowsTreeViewItem* windowItem) {
        OvWindowsTreeNode* windowNode = windowItem->GetWindowsNode();
        if (OvMdiWinsManager* windows = GetMdiWindowsManager())
            windows->SlotDeleteWindow(windowNode ? windowNode->GetKind() : -1, windowNode ? windowNode->GetWindowID() : 0);
        delete windowItem;
    };
    if (node->IsFolder()) {
        if (item->childCount() == 0)
            return;
        const QMessageBox::StandardButton answer = OvUiPrompts::Question(
            GetMainWindow(), QStringLiteral("OvExplorer2009.12"), tr("Delete all windows in this folder, are you sure?"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
        // Deleting an item takes it out of its folder, so child 0 is a different one each time:
        // with three windows the count goes 3, 2, 1, 0. An index counting upwards would skip
        // items.
        while (item->childCount() > 0)
            deleteWindowOf(static_cast<OvWindowsTreeViewItem*>(item->child(0)));
        return;
    }
    const QMessageBox::StandardButton answer =
        OvUiPrompts::Question(GetMainWindow(), QStringLiteral("OvExplorer2009.12"), tr("Are you sure to delete this window?"),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Ok)
        deleteWindowOf(item);
}

bool OvWindowsTreeView::Serialize(OrveArchive& ar)
{
    if (!OvTreeView::Serialize(ar))
        return false;
    // Check marks are not part of the record. Loaded window items start unchecked through
    // UpdateCheckBox, and eWindowCreated checks them.
    return OvTreeRecords::Serialize<OvWindowsTreeNode, OvWindowsTreeViewItem>(
        ar, this, "OvWindowsTreeView", &OvWindowsTreeViewItem::GetWindowsNode, kMinItemBytes, true);
}

bool OvWindowsTreeView::serializeItem(OrveArchive& ar, OvWindowsTreeViewItem* hRootItem)
{
    // Writes the item and its whole subtree, without the version and count that head the full
    // record.
    return OvTreeRecords::StoreItem(ar, hRootItem, &OvWindowsTreeViewItem::GetWindowsNode);
}
