#pragma once

class OvObject;
class OvTreeView;
class OvTreeViewItem;
class QString;

// How the views manager adds items to a tree without knowing the tree's item and node classes.
class OvTreeItemsOperator
{
public:
    virtual ~OvTreeItemsOperator();

    OvTreeView* GetTreeView() const { return m_pTree; }

    virtual OvTreeViewItem* AddObjectUnder(OvObject* object, OvObject* parentObject) = 0;
    virtual OvTreeViewItem* AddObjectItem(OvObject* object, OvTreeViewItem* parentItem) = 0;
    virtual OvTreeViewItem* AddRootObject(OvObject* object) = 0;
    virtual OvTreeViewItem* AddRootFolder(const QString& name) = 0;

protected:
    explicit OvTreeItemsOperator(OvTreeView* tree) : m_pTree(tree) {}

    OvTreeView* m_pTree;
};
