#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

class OvTreeView;
class OvTreeViewItem;
class QTreeWidgetItem;

// An item of a tree as its file stores it: a shown item, or a node kept aside.
struct OvTreePlaced
{
    OvTreeViewItem* item = nullptr;
    bool expanded = false;
    std::vector<OvTreePlaced> children;
};

// The nodes of a tree file that the open project does not hold. A project file and its copies
// beside it share the data tree file; each shows only the objects it holds, and the nodes of the
// others' objects (a folder made in the project after the copy) are kept here, so that its save
// writes them back where they were, with the objects that lay inside them, unless the user moved
// those since. Saving a project opened and left as it was writes the tree node for node as read.
class OvTreeLeftOut
{
public:
    OvTreeLeftOut();
    ~OvTreeLeftOut();

    // Takes out of the tree every node whose object the project does not hold; its children take
    // its place. Returns the texts of the nodes taken out.
    QStringList LeaveOut(OvTreeView& tree, const QSet<qint64>& held);
    // The tree's items, with the nodes taken out put back.
    std::vector<OvTreePlaced> Arrange(OvTreeView& tree) const;
    void Clear();

private:
    struct Node;
    // A place in the tree as it was read: a node taken out, or a shown object by its id.
    struct Slot
    {
        Node* node = nullptr;
        qint64 id = 0;
    };
    struct Node
    {
        std::unique_ptr<OvTreeViewItem> item;
        bool expanded = false;
        std::vector<Slot> places;
    };
    // The children, as read, of a shown object (0: the top level) that had nodes taken out among them.
    struct Level
    {
        qint64 anchor = 0;
        std::vector<Slot> places;
    };
    // The outermost node taken out that a shown object lay in, and the shown object above that node.
    struct Outer
    {
        Node* node = nullptr;
        qint64 anchor = 0;
    };
    class Arranging;

    void takeOut(QTreeWidgetItem* container, qint64 anchor, const QSet<qint64>& held,
                 const QHash<QTreeWidgetItem*, bool>& expanded, QStringList& texts);

    std::vector<std::unique_ptr<Node>> m_nodes;
    std::vector<Level> m_levels;
    // By the id of each shown object that lay inside a node taken out.
    QHash<qint64, Outer> m_outermost;
};
