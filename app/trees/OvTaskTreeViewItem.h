#pragma once

#include "OvTaskTreeNode.h"
#include "OvTreeViewItem.h"

class OvTaskTreeView;

// An item of the tasks tree: the "Plug-in" folder, a plug-in or one of its tasks.
class OvTaskTreeViewItem : public OvTreeViewItem
{
public:
    OvTaskTreeViewItem(OvTaskTreeView* tree, OvTaskTreeNode* node);
    OvTaskTreeViewItem(OvTaskTreeViewItem* parent, OvTaskTreeNode* node);
    ~OvTaskTreeViewItem() override;

    OvObjNode* CreateObjNode(OvTreeViewItem* item) override;
    OvObjNode* CreateObjNode() override;

    OvTaskTreeNode::ETaskType GetTaskType() const;
    void SetTaskType(OvTaskTreeNode::ETaskType type);
};
