/*
 * Builds items of the templates tree and supplies an OvTemplatesreeNode when a new node is asked
 * for; both constructors hand their node straight to the base item.
 */
#include "OvTemplatesTreeViewItem.h"

#include "OvTemplatesTreeView.h"
#include "OvTemplatesreeNode.h"

OvTemplatesTreeViewItem::OvTemplatesTreeViewItem(OvTemplatesTreeView* tree, OvObjNode* node)
    : OvTreeViewItem(tree, node)
{
}

OvTemplatesTreeViewItem::OvTemplatesTreeViewItem(OvTreeViewItem* parent, OvObjNode* node) : OvTreeViewItem(parent, node)
{
}

OvTemplatesTreeViewItem::~OvTemplatesTreeViewItem() = default;

OvObjNode* OvTemplatesTreeViewItem::CreateObjNode()
{
    return new OvTemplatesreeNode;
}
