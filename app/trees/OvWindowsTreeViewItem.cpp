/*
 * Links a windows tree item with its OvWindowsTreeNode, which decides whether the item is a folder
 * or a window. An item without such a node is neither, so IsFolder and IsWindowItem can both be
 * false.
 */
#include "OvWindowsTreeViewItem.h"

#include "OvWindowsTreeNode.h"
#include "OvWindowsTreeView.h"

OvWindowsTreeViewItem::OvWindowsTreeViewItem(OvWindowsTreeView* tree, OvObjNode* node) : OvTreeViewItem(tree, node)
{
}

OvWindowsTreeViewItem::OvWindowsTreeViewItem(OvTreeViewItem* parent, OvObjNode* node) : OvTreeViewItem(parent, node)
{
}

OvWindowsTreeViewItem::~OvWindowsTreeViewItem() = default;

void OvWindowsTreeViewItem::setText(int column, const QString& text)
{
    // Without a node only the displayed text changes, and a node embedded later does not receive
    // it.
    if (OvWindowsTreeNode* node = GetWindowsNode())
        node->SetName(text);
    QTreeWidgetItem::setText(column, text);
}

OvObjNode* OvWindowsTreeViewItem::CreateObjNode(OvTreeViewItem* item)
{
    return newNodeFor<OvWindowsTreeViewItem, OvWindowsTreeNode>(item);
}

OvObjNode* OvWindowsTreeViewItem::CreateObjNode()
{
    return new OvWindowsTreeNode;
}

void OvWindowsTreeViewItem::UpdateCheckBox()
{
    // Qt draws a check box once a check state is set, so folders, which are skipped, show none. A
    // checked window item goes back to unchecked.
    if (IsWindowItem())
        setCheckState(0, Qt::Unchecked);
}

OvWindowsTreeNode* OvWindowsTreeViewItem::GetWindowsNode() const
{
    return dynamic_cast<OvWindowsTreeNode*>(GetEmbedNode());
}

bool OvWindowsTreeViewItem::IsFolder() const
{
    OvWindowsTreeNode* node = GetWindowsNode();
    return node && node->IsFolder();
}

bool OvWindowsTreeViewItem::IsWindowItem() const
{
    OvWindowsTreeNode* node = GetWindowsNode();
    return node && !node->IsFolder();
}
