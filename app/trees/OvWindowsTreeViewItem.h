#pragma once

#include "OvTreeViewItem.h"

class OvWindowsTreeNode;
class OvWindowsTreeView;

// An item of the windows tree: a folder per window kind, or a window whose check box
// tells whether it is open.
class OvWindowsTreeViewItem : public OvTreeViewItem
{
public:
    OvWindowsTreeViewItem(OvWindowsTreeView* tree, OvObjNode* node);
    OvWindowsTreeViewItem(OvTreeViewItem* parent, OvObjNode* node);
    ~OvWindowsTreeViewItem() override;

    // Every column's text names the node.
    void setText(int column, const QString& text) override;
    OvObjNode* CreateObjNode(OvTreeViewItem* item) override;
    OvObjNode* CreateObjNode() override;
    void UpdateCheckBox() override;

    OvWindowsTreeNode* GetWindowsNode() const;
    bool IsFolder() const;
    bool IsWindowItem() const;
};
