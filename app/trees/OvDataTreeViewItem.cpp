/*
 * Binds the generic tree item to data tree nodes: the constructors hand a node to the base item,
 * and the factory methods make nodes of the matching class.
 */
#include "OvDataTreeViewItem.h"

#include "OvDataTreeNode.h"
#include "OvDataTreeView.h"

OvDataTreeViewItem::OvDataTreeViewItem(OvDataTreeView* tree, OvDataTreeNode* node) : OvTreeViewItem(tree, node)
{
}

OvDataTreeViewItem::OvDataTreeViewItem(OvDataTreeViewItem* parent, OvDataTreeNode* node)
    : OvTreeViewItem(parent, node)
{
}

OvDataTreeViewItem::~OvDataTreeViewItem() = default;

OvObjNode* OvDataTreeViewItem::CreateObjNode(OvTreeViewItem* item)
{
    return newNodeFor<OvDataTreeViewItem, OvDataTreeNode>(item);
}

OvObjNode* OvDataTreeViewItem::CreateObjNode()
{
    return new OvDataTreeNode;
}

void OvDataTreeViewItem::UpdateCheckBox()
{
    // Qt draws a box only for a column that has a check state, so setting Unchecked also makes the
    // box appear.
    setCheckState(0, Qt::Unchecked);
}

OvDataTreeNode* OvDataTreeViewItem::GetDataTreeNode() const
{
    // Null when the item has no node or one of another class.
    return dynamic_cast<OvDataTreeNode*>(GetEmbedNode());
}
