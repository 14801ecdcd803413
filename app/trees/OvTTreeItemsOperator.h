#pragma once

#include "OvObject.h"
#include "OvObjNode.h"
#include "OvTreeItemsOperator.h"
#include "OvTreeView.h"
#include "OvTreeViewItem.h"

#include <QString>

#include <memory>

// The items operator of one tree class: it makes items of the tree's item class with
// nodes of its node class. A node passed as the object becomes the item's node
// (the item owns it from then on); any other object gets a new node that embeds it.
template <class TTree, class TItem, class TNode>
class OvTTreeItemsOperator : public OvTreeItemsOperator
{
public:
    explicit OvTTreeItemsOperator(TTree* tree) : OvTreeItemsOperator(tree) {}

    // The tree's item factories and its one operator, made on first use.
    static OvTreeViewItem* NewChildItem(OvTreeViewItem* parent)
    {
        auto* typedParent = dynamic_cast<TItem*>(parent);
        return typedParent ? new TItem(typedParent, nullptr) : nullptr;
    }
    static OvTreeViewItem* NewRootItem(TTree* tree) { return new TItem(tree, nullptr); }
    static OvTreeItemsOperator* Once(std::unique_ptr<OvTreeItemsOperator>& held, TTree* tree)
    {
        if (!held)
            held = std::make_unique<OvTTreeItemsOperator>(tree);
        return held.get();
    }

    OvTreeViewItem* AddObjectUnder(OvObject* object, OvObject* parentObject) override
    {
        if (parentObject) {
            if (auto* parentItem = dynamic_cast<TItem*>(m_pTree->FindTreeItem(parentObject->GetID())))
                return AddObjectItem(object, parentItem);
        }
        return AddRootObject(object);
    }

    OvTreeViewItem* AddObjectItem(OvObject* object, OvTreeViewItem* parentItem) override
    {
        if (!object)
            return nullptr;
        if (!parentItem)
            return AddRootObject(object);
        OvTreeViewItem* item = m_pTree->CreateTreeViewItem(parentItem);
        if (!item)
            return nullptr;
        fill(item, object);
        parentItem->setExpanded(true);
        return item;
    }

    OvTreeViewItem* AddRootObject(OvObject* object) override
    {
        if (!object)
            return nullptr;
        OvTreeViewItem* item = m_pTree->CreateRootTreeViewItem();
        if (!item)
            return nullptr;
        fill(item, object);
        return item;
    }

    OvTreeViewItem* AddRootFolder(const QString& name) override
    {
        OvTreeViewItem* item = m_pTree->CreateRootTreeViewItem();
        if (!item)
            return nullptr;
        auto* node = new TNode;
        node->SetName(name);
        item->SetEmbedNode(node);
        item->setText(0, name);
        item->UpdateCheckBox();
        return item;
    }

private:
    void fill(OvTreeViewItem* item, OvObject* object)
    {
        OvObjNode* node = dynamic_cast<TNode*>(object);
        if (node) {
            item->SetEmbedNode(node);
        } else {
            node = item->CreateObjNode();
            item->SetEmbedNode(node);
            node->SetEmbedObject(object);
            node->SetName(object->GetName());
        }
        item->setText(0, node->GetName());
        item->UpdateCheckBox();
    }
};
