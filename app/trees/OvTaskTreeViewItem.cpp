/*
 * Ties an item of the tasks tree to its OvTaskTreeNode. The item supplies new nodes of that type
 * and passes the task type through to the node, so it keeps no copy of its own.
 */
#include "OvTaskTreeViewItem.h"

#include "OvTaskTreeView.h"

OvTaskTreeViewItem::OvTaskTreeViewItem(OvTaskTreeView* tree, OvTaskTreeNode* node) : OvTreeViewItem(tree, node)
{
}

OvTaskTreeViewItem::OvTaskTreeViewItem(OvTaskTreeViewItem* parent, OvTaskTreeNode* node)
    : OvTreeViewItem(parent, node)
{
}

OvTaskTreeViewItem::~OvTaskTreeViewItem() = default;

OvObjNode* OvTaskTreeViewItem::CreateObjNode(OvTreeViewItem* item)
{
    return newNodeFor<OvTaskTreeViewItem, OvTaskTreeNode>(item);
}

OvObjNode* OvTaskTreeViewItem::CreateObjNode()
{
    return new OvTaskTreeNode;
}

OvTaskTreeNode::ETaskType OvTaskTreeViewItem::GetTaskType() const
{
    // A node that is missing or of another class reads as eUntyped.
    auto* node = dynamic_cast<OvTaskTreeNode*>(GetEmbedNode());
    return node ? node->GetTaskType() : OvTaskTreeNode::eUntyped;
}

void OvTaskTreeViewItem::SetTaskType(OvTaskTreeNode::ETaskType type)
{
    // Without such a node the new type is dropped silently.
    if (auto* node = dynamic_cast<OvTaskTreeNode*>(GetEmbedNode()))
        node->SetTaskType(type);
}
