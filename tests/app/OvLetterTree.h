#pragma once

#include "OvDataTreeNode.h"
#include "OvDataTreeView.h"
#include "OvDataTreeViewItem.h"

#include <QStringList>

#include <vector>

// A data tree written as letters, one an item whose object id is the letter's code, children in
// brackets, "+" after an expanded item: "A F+(B C) D".
class OvLetterTree
{
public:
    static qint64 ObjectId(QChar letter) { return 1000 + letter.unicode(); }

    static void Build(OvDataTreeView& tree, const QString& text)
    {
        std::vector<OvTreeViewItem*> parents{nullptr};
        OvTreeViewItem* last = nullptr;
        for (const QChar c : text) {
            if (c == QLatin1Char('(')) {
                parents.push_back(last);
            } else if (c == QLatin1Char(')')) {
                // An item is expanded again once it has its children, which Qt needs to show it so.
                if (parents.back()->data(0, Qt::UserRole).toBool())
                    parents.back()->setExpanded(true);
                parents.pop_back();
            } else if (c == QLatin1Char('+')) {
                last->setData(0, Qt::UserRole, true);
                last->setExpanded(true);
            } else if (c.isLetter()) {
                last = Add(tree, static_cast<OvDataTreeViewItem*>(parents.back()), c);
            }
        }
    }

    // A new item of the object the letter stands for, the last under parent (null: the top level).
    static OvTreeViewItem* Add(OvDataTreeView& tree, OvDataTreeViewItem* parent, QChar letter)
    {
        auto* node = new OvDataTreeNode;
        node->SetEmbedObjectID(ObjectId(letter));
        OvTreeViewItem* item = parent ? new OvDataTreeViewItem(parent, node) : new OvDataTreeViewItem(&tree, node);
        item->setText(0, QString(letter));
        return item;
    }

    static QString Written(const QTreeWidgetItem* parent)
    {
        QStringList items;
        for (int i = 0; i < parent->childCount(); ++i) {
            const QTreeWidgetItem* item = parent->child(i);
            QString text = item->text(0) + (item->isExpanded() ? QStringLiteral("+") : QString());
            if (item->childCount() > 0)
                text += QLatin1Char('(') + Written(item) + QLatin1Char(')');
            items << text;
        }
        return items.join(QLatin1Char(' '));
    }
};
