#pragma once

#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvTreeSerializeLimits.h"

#include <QString>

#include <memory>

// The side-file records of the templates and windows trees: u16 version 1, u64 count of
// the top-level items, then per item its node record, name, expanded flag and children
// block (u16 version 1, u64 child count, the children depth-first). nodeOf is the item
// class's getter of the node to store.
namespace OvTreeRecords {

template <class TItem, class NodeOf>
bool StoreItem(OrveArchive& ar, TItem* item, NodeOf nodeOf)
{
    auto* node = item ? (item->*nodeOf)() : nullptr;
    if (!node || !node->Serialize(ar))
        return false;
    ar << item->text(0) << item->isExpanded() << quint16(1) << quint64(item->childCount());
    for (int i = 0; i < item->childCount(); ++i) {
        if (!StoreItem(ar, static_cast<TItem*>(item->child(i)), nodeOf))
            return false;
    }
    return ar.IsOk();
}

// Reads a children block under parent (the top level for null). minItemBytes is the least
// a stored item takes; items that are not user-checkable lose that flag once their check
// box is set up.
template <class TNode, class TItem, class TTree>
bool LoadItems(OrveArchive& ar, TTree* tree, TItem* parent, int depth, qint64 minItemBytes, bool userCheckable)
{
    quint64 count = 0;
    if (depth > OvTreeSerializeLimits::kMaxDepth || !ar.ReadCount(count, minItemBytes))
        return false;
    for (quint64 i = 0; i < count; ++i) {
        auto node = std::make_unique<TNode>();
        QString name;
        bool expanded = false;
        quint16 childVersion = 0;
        if (!node->Serialize(ar))
            return false;
        ar >> name >> expanded >> childVersion;
        if (!ar.IsOk() || childVersion != 1)
            return false;
        auto* item = parent ? new TItem(parent, node.release()) : new TItem(tree, node.release());
        item->setText(0, name);
        item->UpdateCheckBox();
        if (!userCheckable)
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        if (!LoadItems<TNode>(ar, tree, item, depth + 1, minItemBytes, userCheckable))
            return false;
        // After the children, which an item needs before it can show expanded.
        if (item->treeWidget() == tree)
            item->setExpanded(expanded);
    }
    return true;
}

// The whole record after the tree's base part; a wrong version is reported as the
// className's Serialize error.
template <class TNode, class TItem, class TTree, class NodeOf>
bool Serialize(OrveArchive& ar, TTree* tree, const char* className, NodeOf nodeOf, qint64 minItemBytes,
               bool userCheckable)
{
    if (ar.IsStoring()) {
        ar << quint16(1) << quint64(tree->topLevelItemCount());
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (!StoreItem(ar, static_cast<TItem*>(tree->topLevelItem(i)), nodeOf))
                return false;
        }
        return ar.IsOk();
    }
    quint16 version = 0;
    ar >> version;
    if (!ar.IsOk() || version != 1) {
        OutputDebugEventsLog(OvEventsLog::eCritical,
                             TTree::tr("%1::Serialize error!").arg(QString::fromLatin1(className)));
        return false;
    }
    return LoadItems<TNode>(ar, tree, static_cast<TItem*>(nullptr), 0, minItemBytes, userCheckable);
}

} // namespace OvTreeRecords
