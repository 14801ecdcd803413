#pragma once

#include "OvMessageRoute.h"

#include <QTreeWidget>

class OrveArchive;
class OvObjNode;
class OvTreeItemsOperator;
class OvTreeViewItem;

// The base of the project trees: it knows its tree type, registers with the views
// manager, finds items by id and removes the items of deleted objects.
class OvTreeView : public QTreeWidget
{
    Q_OBJECT

public:
    OvTreeView(QWidget* parent, unsigned int treeType);
    ~OvTreeView() override;

    unsigned int GetTreeType() const { return m_nTreeType; }

    // The head of the tree's side file; the trees write their items after it.
    virtual bool Serialize(OrveArchive& ar);
    // Handles message 4: the item of the removed object goes, its descendants' objects first.
    virtual void UpdateView(void* sender, EUpdateMessage code, void* data);
    virtual OvTreeViewItem* CreateTreeViewItem(OvTreeViewItem* parent) = 0;
    virtual OvTreeViewItem* CreateRootTreeViewItem() = 0;
    virtual OvTreeItemsOperator* GetTreeItemsOperator() = 0;

    OvTreeViewItem* FindTreeItem(qint64 id, OvTreeViewItem* under = nullptr) const;
    OvObjNode* FindObjNode(qint64 id, OvTreeViewItem* under = nullptr) const;
    OvTreeViewItem* FindParentTreeItem(qint64 id, OvTreeViewItem* under = nullptr) const;
    OvObjNode* FindParentObjNode(qint64 id, OvTreeViewItem* under = nullptr) const;

    static qint64 GetLastestWindowID();
    static qint64 GetLastestBridgeID();

public slots:
    virtual bool HandleHelper();

protected:
    void removeItemOfObject(qint64 id);

private:
    OvTreeViewItem* childAt(OvTreeViewItem* under, int index) const;
    int childCountOf(OvTreeViewItem* under) const;

    unsigned int m_nTreeType;
};
