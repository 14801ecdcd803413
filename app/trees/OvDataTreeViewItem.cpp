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
    auto* node = new OvDataTreeNode;
    if (auto* dataItem = dynamic_cast<OvDataTreeViewItem*>(item))
        dataItem->SetEmbedNode(node);
    return node;
}

OvObjNode* OvDataTreeViewItem::CreateObjNode()
{
    return new OvDataTreeNode;
}

void OvDataTreeViewItem::UpdateCheckBox()
{
    setCheckState(0, Qt::Unchecked);
}

OvDataTreeNode* OvDataTreeViewItem::GetDataTreeNode() const
{
    return dynamic_cast<OvDataTreeNode*>(GetEmbedNode());
}
