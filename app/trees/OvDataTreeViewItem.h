#pragma once

#include "OvTreeViewItem.h"

class OvDataTreeNode;
class OvDataTreeView;

// An item of the data tree: column 0 carries the check box that shows the object in the active view.
class OvDataTreeViewItem : public OvTreeViewItem
{
public:
    OvDataTreeViewItem(OvDataTreeView* tree, OvDataTreeNode* node);
    OvDataTreeViewItem(OvDataTreeViewItem* parent, OvDataTreeNode* node);
    ~OvDataTreeViewItem() override;

    OvObjNode* CreateObjNode(OvTreeViewItem* item) override;
    OvObjNode* CreateObjNode() override;
    void UpdateCheckBox() override;

    virtual OvDataTreeNode* GetDataTreeNode() const;
};
