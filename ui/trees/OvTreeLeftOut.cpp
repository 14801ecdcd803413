/*
 * Takes nodes without a held object out of a tree and later works out where they belong among the
 * items shown. LeaveOut runs first: takeOut goes down level by level, moves the removed nodes into
 * m_nodes and records the order of the level in slots. Arrange then merges those slots with the
 * tree as it stands at that moment, without changing it, and returns a nested list that points at
 * both shown and kept items. Shown objects are matched by id, so they are found again after the
 * user has moved them.
 */
#include "OvTreeLeftOut.h"

#include "OvObjNode.h"
#include "OvTreeView.h"
#include "OvTreeViewItem.h"

#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <functional>

namespace {

// Returns 0 both for an item without a node and for a node without an object, so 0 can double as
// the anchor of the top level.
qint64 objectIdOf(const QTreeWidgetItem* item)
{
    OvObjNode* node = static_cast<const OvTreeViewItem*>(item)->GetEmbedNode();
    return node ? node->GetEmbedObjectID() : 0;
}

} // namespace

// One arrangement of the tree for a save: where each node kept aside goes among the items shown.
class OvTreeLeftOut::Arranging
{
public:
    Arranging(const OvTreeLeftOut& leftOut, OvTreeView& tree) : m_leftOut(leftOut), m_root(tree.invisibleRootItem())
    {
        // Positions and ids of the whole tree are gathered before anything is placed, because
        // stays() has to find objects that now lie under another parent.
        index(m_root);
        for (const Level& level : leftOut.m_levels)
            m_levels.insert(level.anchor, &level);
    }

    std::vector<OvTreePlaced> TopLevel()
    {
        std::vector<OvTreePlaced> placed = children(m_root, 0);
        // Nodes that lay below an object the project has removed since go to the end of the top level.
        for (const Level& level : m_leftOut.m_levels) {
            if (level.anchor == 0 || m_items.contains(level.anchor))
                continue;
            // With a null container stays() is false for each object, so these nodes are written
            // with nested kept nodes but without shown objects; those are written where they lie
            // now.
            for (const Slot& slot : level.places) {
                if (slot.node)
                    placed.push_back(node(slot.node, nullptr));
            }
        }
        return placed;
    }

private:
    void index(QTreeWidgetItem* container)
    {
        for (int row = 0; row < container->childCount(); ++row) {
            QTreeWidgetItem* child = container->child(row);
            m_rows.insert(child, row);
            const qint64 id = objectIdOf(child);
            // If an id occurs twice, the first item in tree order is the one looked up later.
            if (id != 0 && !m_items.contains(id))
                m_items.insert(id, child);
            index(child);
        }
    }

    OvTreePlaced shown(QTreeWidgetItem* item)
    {
        return {static_cast<OvTreeViewItem*>(item), item->isExpanded(), children(item, objectIdOf(item))};
    }

    // Whether the object shown still lies where the node kept aside gave it its place.
    bool stays(qint64 id, const QTreeWidgetItem* container) const
    {
        const QTreeWidgetItem* item = m_items.value(id);
        if (!item || !container)
            return false;
        // A top-level item has a null parent(), so the invisible root is put in its place for the
        // comparison.
        return (item->parent() ? item->parent() : m_root) == container;
    }

    bool anyStays(const Node* kept, const QTreeWidgetItem* container) const
    {
        // Nested kept nodes are searched too: an outer node counts as occupied when an object
        // stays only in a node inside it.
        return std::any_of(kept->places.begin(), kept->places.end(), [&](const Slot& slot) {
            return slot.node ? anyStays(slot.node, container) : stays(slot.id, container);
        });
    }

    // A node kept aside, holding what it held where that stayed; the objects that stayed keep the
    // order the user gave them among themselves.
    OvTreePlaced node(const Node* kept, const QTreeWidgetItem* container)
    {
        std::vector<QTreeWidgetItem*> staying;
        for (const Slot& slot : kept->places) {
            if (!slot.node && stays(slot.id, container))
                staying.push_back(m_items.value(slot.id));
        }
        // The slots fix where objects go, the current rows fix which object goes where. Slots A,
        // X, B with X a kept node, and the user having put B before A, give B, X, A.
        std::sort(staying.begin(), staying.end(),
                  [this](QTreeWidgetItem* a, QTreeWidgetItem* b) { return m_rows.value(a) < m_rows.value(b); });
        OvTreePlaced placed{kept->item.get(), kept->expanded, {}};
        auto next = staying.begin();
        for (const Slot& slot : kept->places) {
            if (slot.node)
                placed.children.push_back(node(slot.node, container));
            else if (stays(slot.id, container))
                placed.children.push_back(shown(*next++));
        }
        return placed;
    }

    std::vector<OvTreePlaced> children(QTreeWidgetItem* container, qint64 anchor)
    {
        std::vector<OvTreePlaced> placed;
        const Level* level = m_levels.value(anchor);
        if (!level) {
            for (int row = 0; row < container->childCount(); ++row)
                placed.push_back(shown(container->child(row)));
            return placed;
        }

        // A node none of whose objects stayed follows what preceded it when read, of what is still
        // here; with nothing before it, it goes first.
        std::vector<const Node*> first;
        QHash<const Node*, std::vector<const Node*>> afterNode;
        QHash<qint64, std::vector<const Node*>> afterShown;
        for (auto slot = level->places.begin(); slot != level->places.end(); ++slot) {
            if (!slot->node || anyStays(slot->node, container))
                continue;
            // Walks back from the slot, skipping objects that have left. Read as A, B, N with B
            // moved away, N follows A; with A gone as well, N goes first. A kept node ends the
            // walk whether or not it still holds anything.
            auto before = std::make_reverse_iterator(slot);
            while (before != level->places.rend() && !before->node && !stays(before->id, container))
                ++before;
            if (before == level->places.rend())
                first.push_back(slot->node);
            else if (before->node)
                afterNode[before->node].push_back(slot->node);
            else
                afterShown[before->id].push_back(slot->node);
        }
        // A node is met once for each of its objects that stayed but must be written once. With N
        // holding A and B, the rows C, A, B give C, N[A, B].
        QSet<const Node*> done;
        const std::function<void(const Node*)> place = [&](const Node* kept) {
            if (done.contains(kept))
                return;
            done.insert(kept);
            placed.push_back(node(kept, container));
            for (const Node* follower : afterNode.value(kept))
                place(follower);
        };
        for (const Node* kept : first)
            place(kept);
        // A node some of whose objects stayed takes the place of the first of them.
        for (int row = 0; row < container->childCount(); ++row) {
            QTreeWidgetItem* item = container->child(row);
            const qint64 id = objectIdOf(item);
            const auto outer = m_leftOut.m_outermost.find(id);
            // The anchor must match too: an object moved below another parent is written there as
            // an ordinary item, outside its former node.
            if (outer != m_leftOut.m_outermost.end() && outer.value().anchor == anchor) {
                place(outer.value().node);
                continue;
            }
            placed.push_back(shown(item));
            for (const Node* follower : afterShown.value(id))
                place(follower);
        }
        return placed;
    }

    const OvTreeLeftOut& m_leftOut;
    QTreeWidgetItem* m_root;
    QHash<qint64, QTreeWidgetItem*> m_items;
    QHash<const QTreeWidgetItem*, int> m_rows;
    QHash<qint64, const Level*> m_levels;
};

OvTreeLeftOut::OvTreeLeftOut() = default;

OvTreeLeftOut::~OvTreeLeftOut() = default;

void OvTreeLeftOut::Clear()
{
    // The places and levels hold plain pointers into m_nodes, so they are dropped before the nodes
    // they point to.
    m_outermost.clear();
    m_levels.clear();
    m_nodes.clear();
}

// The result owns nothing: its pointers hold only as long as the tree's items and the nodes kept
// here exist.
std::vector<OvTreePlaced> OvTreeLeftOut::Arrange(OvTreeView& tree) const
{
    return Arranging(*this, tree).TopLevel();
}

QStringList OvTreeLeftOut::LeaveOut(OvTreeView& tree, const QSet<qint64>& held)
{
    // Taking items out and putting them back folds them; each is unfolded again as it was.
    QHash<QTreeWidgetItem*, bool> expanded;
    // Recorded before anything moves, since the state of an item can no longer be read from it
    // once it has been taken out.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        expanded.insert(*it, (*it)->isExpanded());
    QStringList texts;
    takeOut(tree.invisibleRootItem(), 0, held, expanded, texts);
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if (expanded.value(*it))
            (*it)->setExpanded(true);
    }
    return texts;
}

void OvTreeLeftOut::takeOut(QTreeWidgetItem* container, qint64 anchor, const QSet<qint64>& held,
                                const QHash<QTreeWidgetItem*, bool>& expanded, QStringList& texts)
{
    const auto isHeld = [&held](const QTreeWidgetItem* item) {
        const qint64 id = objectIdOf(item);
        return id != 0 && held.contains(id);
    };
    // When all children are held, the level is left untouched and only the levels below are
    // visited. An item without children ends the recursion here.
    bool whole = true;
    for (int row = 0; row < container->childCount() && whole; ++row)
        whole = isHeld(container->child(row));
    if (whole) {
        for (int row = 0; row < container->childCount(); ++row)
            takeOut(container->child(row), objectIdOf(container->child(row)), held, expanded, texts);
        return;
    }

    // Take A, N[B, M[C]] with A, B and C held. The level's slots become A, N; those of N become B,
    // M; that of M becomes C. The tree then shows A, B, C, and both B and C have N as their
    // outermost node.
    Level level{anchor, {}};
    QList<QTreeWidgetItem*> shown;
    // A node taken out gives its place to its children; a node standing for no object is not kept.
    const std::function<void(QTreeWidgetItem*, std::vector<Slot>&, Node*)> place = [&](QTreeWidgetItem* item,
                                                                                       std::vector<Slot>& places, Node* outer) {
        if (isHeld(item)) {
            const qint64 id = objectIdOf(item);
            // The subtree of a held item stays attached to it and is handled by the last loop,
            // with this item as its anchor.
            places.push_back({nullptr, id});
            shown.append(item);
            if (outer)
                m_outermost.insert(id, {outer, anchor});
            return;
        }
        texts << QStringLiteral("\"%1\"").arg(item->text(0));
        auto* treeItem = dynamic_cast<OvTreeViewItem*>(item);
        Node* kept = nullptr;
        if (treeItem && treeItem->GetEmbedNode()) {
            // Each node has its own allocation, so pointers to it and the reference to its places
            // stay valid while m_nodes grows during the recursion.
            m_nodes.push_back(std::make_unique<Node>());
            kept = m_nodes.back().get();
            kept->expanded = expanded.value(item);
            places.push_back({kept, 0});
        }
        // The children are detached first, because deleting a tree item deletes the children it
        // still has. Below an item that is not kept, they go into the same list as the item would
        // have.
        for (QTreeWidgetItem* child : item->takeChildren())
            place(child, kept ? kept->places : places, outer ? outer : kept);
        if (kept)
            kept->item.reset(treeItem);
        else
            delete item;
    };
    for (QTreeWidgetItem* child : container->takeChildren())
        place(child, level.places, nullptr);
    container->addChildren(shown);
    // A level that lost only items standing for no object needs no record; children() then writes
    // its rows as they are.
    if (std::any_of(level.places.begin(), level.places.end(), [](const Slot& slot) { return slot.node != nullptr; }))
        m_levels.push_back(std::move(level));
    for (QTreeWidgetItem* item : shown)
        takeOut(item, objectIdOf(item), held, expanded, texts);
}
