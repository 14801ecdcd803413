#pragma once

#include "OvTreeViewItem.h"

class OvTemplatesTreeView;

// An item of the templates tree; it has no check box.
class OvTemplatesTreeViewItem : public OvTreeViewItem
{
public:
    OvTemplatesTreeViewItem(OvTemplatesTreeView* tree, OvObjNode* node);
    OvTemplatesTreeViewItem(OvTreeViewItem* parent, OvObjNode* node);
    ~OvTemplatesTreeViewItem() override;

    using OvTreeViewItem::CreateObjNode;
    OvObjNode* CreateObjNode() override;
};
