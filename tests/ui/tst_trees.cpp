/*
 * Checks the object trees: nodes that embed objects, items that show them, lookup and removal by
 * ID, and the attributes kept for nodes. A node holds its own ID and that of its object, and
 * renaming an item passes through the node to the object. Removal travels as a message carrying an
 * object ID, which a tree answers by sending further messages for the children. The byte tests fix
 * the saved layout of nodes and attributes, and the damaged files check that a failed load leaves
 * nothing behind.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "OvFolderObject.h"
#include "OvProject.h"
#include "OvTreeItemNodeAttrMgr.h"

#include <QtTest>

class TestTrees : public QObject
{
    Q_OBJECT

private:
    // The flag defaults, true and false, are those of an attribute whose flags were never set.
    static OvTreeNodeViewAttr attr(qint64 id, qint32 check, bool first = true, bool second = false)
    {
        OvTreeNodeViewAttr a(id);
        a.SetCheckState(check);
        a.SetFirstFlag(first);
        a.SetSecondFlag(second);
        return a;
    }

private slots:
    void nodeEmbedding()
    {
        OvFolderObject object;
        object.SetID(77);
        OvObjNode node;
        QVERIFY(node.GetID() != 0);
        QVERIFY(node.IsRenameAble());
        node.SetEmbedObject(&object);
        QCOMPARE(node.GetEmbedObjectID(), qint64(77));
        // Setting the ID the object already has keeps the pointer. Setting another one, as with 78
        // below, drops it, so pointer and ID never disagree.
        node.SetEmbedObjectID(77);
        QCOMPARE(node.GetEmbedObject(), &object);
        // With an object embedded, the new name reaches the object as well.
        node.SetName(QStringLiteral("renamed"));
        QCOMPARE(object.GetName(), QStringLiteral("renamed"));
        node.SetEmbedObjectID(78);
        QVERIFY(!node.GetEmbedObject());
        node.SetEmbedObject(nullptr);
        QCOMPARE(node.GetEmbedObjectID(), qint64(0));
        QVERIFY(!node.GetEmbedObject());
    }

    void nodeRecordBytes()
    {
        OvUiTestProject project;
        OvObjNode node;
        // Eight different bytes make the byte order visible: the file must hold them reversed,
        // from 08 down to 01.
        node.SetID(0x0102030405060708);
        node.SetName(QStringLiteral("Ab"));
        node.SetEmbedObjectID(9);
        node.SetRenameAble(false);
        // The inner scope ends the archive before the file is read back.
        const QString file = project.folder() + QStringLiteral("/node.bin");
        {
            OrveArchive ar(file, OrveArchive::eStore);
            QVERIFY(node.Serialize(ar));
            QVERIFY(ar.Commit());
        }
        // In order: version 1, name length 2 as 64 bits, "Ab" in UTF-16, the node ID, a second
        // version 1, object ID 9, and 00 for not renameable. Numbers and characters are little
        // endian.
        QCOMPARE(ovReadFile(file).toHex(), QByteArray("0100" "0200000000000000" "41006200" "0807060504030201"
                                                      "0100" "0900000000000000" "00"));
        OvObjNode back;
        OrveArchive in(file, OrveArchive::eLoad);
        QVERIFY(back.Serialize(in));
        QCOMPARE(back.GetID(), node.GetID());
        QCOMPARE(back.GetName(), QStringLiteral("Ab"));
        QCOMPARE(back.GetEmbedObjectID(), qint64(9));
        QVERIFY(!back.IsRenameAble());
    }

    void itemTextAndPopWidgets()
    {
        OvTestTree tree(1, true);
        OvFolderObject object;
        object.SetID(5);
        OvTreeViewItem* item = tree.AddItem(nullptr, QStringLiteral("a"), 0);
        item->GetEmbedNode()->SetEmbedObject(&object);
        // Column 1 is display text and must leave the node's name alone. Column 0 is the name, so
        // the next change to it reaches the object.
        item->setText(1, QStringLiteral("type"));
        QCOMPARE(item->GetEmbedNode()->GetName(), QStringLiteral("a"));
        item->setText(0, QStringLiteral("b"));
        QCOMPARE(object.GetName(), QStringLiteral("b"));

        QPointer<QWidget> first = new QWidget, second = new QWidget;
        item->RegisterItemPopWidget(first);
        // A repeated widget and a null one are both ignored, so four calls leave two entries.
        item->RegisterItemPopWidget(first);
        item->RegisterItemPopWidget(second);
        item->RegisterItemPopWidget(nullptr);
        QCOMPARE(item->GetItemPopWidgets().size(), 2);
        // The item owns its registered widgets: deleting it deletes them, and both pointers turn
        // null.
        delete item;
        QVERIFY(first.isNull() && second.isNull());
    }

    void findItems()
    {
        OvTestTree tree(1, true);
        // Each item gets an object ID and a node ID, here 10 and 100. The lookups accept either,
        // so 12 and 102 lead to the same item.
        OvTreeViewItem* a = tree.AddItem(nullptr, QStringLiteral("a"), 10, 100);
        OvTreeViewItem* a1 = tree.AddItem(a, QStringLiteral("a1"), 11, 101);
        OvTreeViewItem* a11 = tree.AddItem(a1, QStringLiteral("a11"), 12, 102);
        OvTreeViewItem* b = tree.AddItem(nullptr, QStringLiteral("b"), 20, 200);
        QCOMPARE(tree.FindTreeItem(12), a11);
        QCOMPARE(tree.FindTreeItem(102), a11);
        QCOMPARE(tree.FindTreeItem(20), b);
        // 0 means that no object is embedded, so it must never match an item.
        QVERIFY(!tree.FindTreeItem(0));
        QVERIFY(!tree.FindTreeItem(999));
        QCOMPARE(tree.FindObjNode(12), a11->GetEmbedNode());
        QCOMPARE(tree.FindParentTreeItem(12), a1);
        // Object 10 sits at the top level and therefore has no parent item.
        QVERIFY(!tree.FindParentTreeItem(10));
        QCOMPARE(tree.FindParentObjNode(11), a->GetEmbedNode());
        // With a start item the search stays inside its subtree: a11 is found below a1, while b is
        // not found below a.
        QCOMPARE(tree.FindTreeItem(12, a1), a11);
        QVERIFY(!tree.FindTreeItem(20, a));
    }

    // Removing a folder sends one removal per descendant object, deepest items first.
    void removalCascade()
    {
        OvUiTestProject project;
        OvTestTree tree(1, true);
        // Declared before the listener, which keeps a reference to it, so the list outlives its
        // user.
        QList<qint64> removed;
        struct Listener : OvTestTree
        {
            // A second tree that sees the same messages. It notes the object ID of each removal
            // and then passes the message on to the base class.
            Listener(QList<qint64>& out) : OvTestTree(4, false), out(out) {}
            void UpdateView(void* s, EUpdateMessage c, void* d) override
            {
                if (c == eRemoveDataObject)
                    out.append(*static_cast<qint64*>(d));
                OvTestTree::UpdateView(s, c, d);
            }
            QList<qint64>& out;
        } listener(removed);

        OvTreeViewItem* folder = tree.AddItem(nullptr, QStringLiteral("folder"), 1);
        OvTreeViewItem* sub = tree.AddItem(folder, QStringLiteral("sub"), 2);
        tree.AddItem(sub, QStringLiteral("deep"), 3);
        tree.AddItem(folder, QStringLiteral("leaf"), 4);
        OvTreeViewItem* other = tree.AddItem(nullptr, QStringLiteral("other"), 5);

        qint64 id = 1;
        // Only object 1 is named here. The IDs 2, 3 and 4 can reach the listener only through the
        // messages the tree sends for the children, each of them once, while the unrelated item 5
        // stays.
        GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &id);
        QCOMPARE(removed, QList<qint64>({1, 2, 3, 4}));
        QCOMPARE(tree.topLevelItemCount(), 1);
        QCOMPARE(tree.topLevelItem(0), other);
    }

    // Children the removal message cannot reach (no object, or no object of their own
    // in the tree) are deleted directly instead of looping forever.
    void removalOfUnreachableChildren()
    {
        OvUiTestProject project;
        OvTestTree tree(1, true);
        // The message for 7 removes the first item holding 7, the top-level twin, not the child.
        tree.AddItem(nullptr, QStringLiteral("twin"), 7);
        OvTreeViewItem* folder = tree.AddItem(nullptr, QStringLiteral("folder"), 1);
        // Object ID 0 cannot be addressed by a removal message.
        tree.AddItem(folder, QStringLiteral("no object"), 0);
        tree.AddItem(folder, QStringLiteral("twin child"), 7);
        qint64 id = 1;
        tree.UpdateView(nullptr, eRemoveDataObject, &id);
        // Nothing is left: the message for 7 took the twin, and the folder went together with the
        // two children it had to delete directly.
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    void nodeAttributes()
    {
        OvTreeItemNodeAttrMgr mgr;
        // Check state 0 is not worth an entry: for an unknown object it stores nothing and does
        // not even create the key.
        mgr.SetItemNodeAttr(1, attr(5, 0));
        QVERIFY(mgr.GetAllNodeAttr().empty());
        mgr.SetItemNodeAttr(1, attr(5, 2));
        OvTreeNodeViewAttr got;
        QVERIFY(mgr.GetItemNodeAttr(1, 5, got));
        QCOMPARE(got.GetCheckState(), 2);
        // Going back to 0 removes the entry but leaves key 1 with an empty map.
        mgr.SetItemNodeAttr(1, attr(5, 0));
        QCOMPARE(mgr.GetAllNodeAttr().size(), size_t(1));
        QVERIFY(mgr.GetAllNodeAttr().at(1).empty());

        OvTreeNodeViewAttr kept = attr(8, 2, false, true);
        // A failed lookup still changes the output: the object ID becomes 0, while the check state
        // and first flag keep what the caller had put in.
        QVERIFY(!mgr.GetItemNodeAttr(1, 8, kept));
        QCOMPARE(kept.GetObjectID(), qint64(0));
        QCOMPARE(kept.GetCheckState(), 2);
        QVERIFY(!kept.GetFirstFlag());

        OvTreeItemNodeAttrMgr::AttrMap out;
        // An empty map still counts as found. Key 2 was never stored, so it gives false.
        QVERIFY(mgr.GetBridgeNodeAttr(1, out));
        QVERIFY(!mgr.GetBridgeNodeAttr(2, out));
        QVERIFY(mgr.DeleteBridgeNodeAttr(1));
        QVERIFY(mgr.GetAllNodeAttr().empty());
    }

    void nodeAttributesFileBytes()
    {
        OvUiTestProject project;
        const QString file = project.folder() + QStringLiteral("/a.ovnod");
        {
            OvTreeItemNodeAttrMgr empty;
            OrveArchive ar(file, OrveArchive::eStore);
            QVERIFY(empty.Serialize(ar));
        }
        QCOMPARE(ovReadFile(file), OvBytes().obj(QString(), 0).u16(1).u64(0).bytes);

        OvTreeItemNodeAttrMgr mgr;
        // Added out of order on purpose of the layout check: the file must list the keys as 20,
        // 30, 40 and, under 20, object 3 before 9, whatever the order of the calls.
        mgr.SetItemNodeAttr(30, attr(7, 2));
        mgr.SetItemNodeAttr(20, attr(9, 2, false, true));
        mgr.SetItemNodeAttr(20, attr(3, 1));
        mgr.SetItemNodeAttr(40, attr(1, 2));
        // Clears the only entry of key 40, which is then written with a count of 0.
        mgr.SetItemNodeAttr(40, attr(1, 0));
        {
            OrveArchive ar(file, OrveArchive::eStore);
            QVERIFY(mgr.Serialize(ar));
        }
        const QByteArray golden = OvBytes()
                                      .obj(QString(), 0)
                                      .u16(1)
                                      .u64(3)
                                      .i64(20).u64(2)
                                      .u16(1).i64(3).b(true).b(false).i32(1)
                                      .u16(1).i64(9).b(false).b(true).i32(2)
                                      .i64(30).u64(1)
                                      .u16(1).i64(7).b(true).b(false).i32(2)
                                      .i64(40).u64(0)
                                      .bytes;
        QCOMPARE(ovReadFile(file).toHex(), golden.toHex());

        OvTreeItemNodeAttrMgr back;
        OrveArchive in(file, OrveArchive::eLoad);
        QVERIFY(back.Serialize(in));
        OvTreeNodeViewAttr got;
        QVERIFY(back.GetItemNodeAttr(20, 9, got));
        QVERIFY(!got.GetFirstFlag() && got.GetSecondFlag());
        // Three keys come back, so the empty key 40 survives saving and loading.
        QCOMPARE(back.GetAllNodeAttr().size(), size_t(3));
    }

    void damagedNodeAttributes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A valid beginning shared by the rows. Each one extends a copy, so the fault lies in what
        // follows.
        const OvBytes head = OvBytes().obj(QString(), 0).u16(1);
        QTest::newRow("huge key count") << OvBytes(head).u64(Q_UINT64_C(0xFFFFFFFFFFFFFFFF)).bytes;
        QTest::newRow("huge entry count") << OvBytes(head).u64(1).i64(5).u64(1000000000).bytes;
        // The entry ends after its object ID; the two flags and the check state are missing.
        QTest::newRow("truncated entry") << OvBytes(head).u64(1).i64(5).u64(1).u16(1).i64(3).bytes;
        QTest::newRow("wrong version") << OvBytes().obj(QString(), 0).u16(2).u64(0).bytes;
        // Complete apart from the entry's version, 7 in place of 1, so the version check alone has
        // to refuse it.
        QTest::newRow("wrong entry version") << OvBytes(head).u64(1).i64(5).u64(1).u16(7).i64(3).b(1).b(0).i32(2).bytes;
        QTest::newRow("empty") << QByteArray();
    }

    void damagedNodeAttributes()
    {
        QFETCH(QByteArray, bytes);
        OvUiTestProject project;
        const QString file = project.folder() + QStringLiteral("/d.ovnod");
        QVERIFY(ovWriteFile(file, bytes));
        OvTreeItemNodeAttrMgr mgr;
        // The manager starts with an entry of its own, so the final check shows that a failed load
        // drops the old content as well as the new.
        mgr.SetItemNodeAttr(1, attr(1, 2));
        OrveArchive in(file, OrveArchive::eLoad);
        QVERIFY(!mgr.Serialize(in));
        // Nothing half read stays.
        QVERIFY(mgr.GetAllNodeAttr().empty());
    }
};

OV_UI_TEST_MAIN(TestTrees)
#include "tst_trees.moc"
