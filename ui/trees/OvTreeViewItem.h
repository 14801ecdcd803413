#pragma once

#include <QList>
#include <QTreeWidgetItem>

#include <memory>

class OvObjNode;
class OvTreeView;
class QWidget;

// An item of one of the project trees; it owns its node, and the widgets opened
// for it (property dialogs and the like) close with it.
class OvTreeViewItem : public QTreeWidgetItem
{
public:
    OvTreeViewItem(OvTreeView* tree, OvObjNode* node);
    OvTreeViewItem(OvTreeViewItem* parent, OvObjNode* node);
    ~OvTreeViewItem() override;

    // Items own their nodes, so copies would delete a node twice.
    OvTreeViewItem(const OvTreeViewItem&) = delete;
    OvTreeViewItem& operator=(const OvTreeViewItem&) = delete;

    QTreeWidgetItem* clone() const override { return nullptr; }

    // Column 0 renames the node and its embedded object.
    virtual void setText(int column, const QString& text);
    virtual OvObjNode* CreateObjNode(OvTreeViewItem* item);
    virtual OvObjNode* CreateObjNode() = 0;
    // Takes ownership; the previous node is deleted.
    virtual void SetEmbedNode(OvObjNode* node);
    virtual OvObjNode* GetEmbedNode() const;
    virtual void UpdateCheckBox();
    virtual void RegisterItemPopWidget(QWidget* widget);
    virtual void UnregisterItemPopWidget(QWidget* widget);

    qint64 GetDataObjID() const;
    const QList<QWidget*>& GetItemPopWidgets() const { return m_popWidgets; }

protected:
    virtual void removeItemPopWidgets();

    // A new node of the tree's node kind, embedded into item when item is of the tree's item kind.
    template <class TItem, class TNode>
    static OvObjNode* newNodeFor(OvTreeViewItem* item)
    {
        auto* node = new TNode;
        if (auto* typed = dynamic_cast<TItem*>(item))
            typed->SetEmbedNode(node);
        return node;
    }

private:
    std::unique_ptr<OvObjNode> m_pNode;
    QList<QWidget*> m_popWidgets;
};
