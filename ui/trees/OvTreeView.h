#pragma once

#include "OvMessageRoute.h"

#include <QSet>
#include <QStringList>
#include <QTreeWidget>

#include <memory>
#include <vector>

class OrveArchive;
class OvObjNode;
class OvTreeItemsOperator;
class OvTreeLeftOut;
class OvTreeViewItem;
struct OvTreePlaced;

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
    // Empties the tree of its items and of the nodes it left out.
    void Reset();
    // Takes out the nodes of objects the project does not hold, which the tree's saves write back
    // where they were; returns their texts.
    QStringList LeaveOut(const QSet<qint64>& held);
    // The items as the tree's file stores them: those shown, with the nodes left out put back.
    std::vector<OvTreePlaced> StoredItems();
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
    std::unique_ptr<OvTreeLeftOut> m_pLeftOut;
};
