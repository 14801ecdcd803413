/*
 * Saves trees through an archive, compares the bytes with records composed by hand, and loads them
 * into fresh trees to compare what comes back. Most tests go through the same store and load
 * helpers and work in one temporary directory that lives as long as the test object. The longest
 * test writes trees as strings of letters: it builds and saves one, loads it, leaves out the nodes
 * whose objects are not held, edits what remains and checks what the next saves put back. Damaged
 * records are written as raw bytes, and loading them must fail.
 */
#include "OvAppTestSupport.h"

#include "OrveArchive.h"
#include "OvDataTreeNode.h"
#include "OvDataTreeView.h"
#include "OvDataTreeViewItem.h"
#include "OvLetterTree.h"
#include "OvTemplatesTreeView.h"
#include "OvTreeItemsOperator.h"
#include "OvWindowsTreeNode.h"
#include "OvWindowsTreeView.h"
#include "OvWindowsTreeViewItem.h"

#include <QtTest>

// The records of the data, windows and templates trees.
class TestTreeFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The directory is shared by the whole class, so rows of one test that use the same name write
    // over each other's file. Each test therefore stores a file before it reads it.
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // True only when the tree was written and the archive then committed: a failed Serialize skips
    // the Commit, and a failed Commit also counts as a failed store.
    template <class Tree>
    bool store(Tree& tree, const QString& path)
    {
        OrveArchive ar(path, OrveArchive::eStore);
        return tree.Serialize(ar) && ar.Commit();
    }

    // The same Serialize call reads here, as the archive's mode sets the direction. The archive is
    // checked first, so a file that cannot be opened fails without the tree being touched.
    template <class Tree>
    bool load(Tree& tree, const QString& path)
    {
        OrveArchive ar(path, OrveArchive::eLoad);
        return ar.IsValid() && tree.Serialize(ar);
    }

private slots:
    void emptyTrees_data()
    {
        // The number picks the tree class in the test body, where anything but 1 and 3 falls
        // through to the templates tree. It also goes into the file name, so the rows keep
        // separate files.
        QTest::addColumn<int>("kind");
        QTest::newRow("data") << 1;
        QTest::newRow("windows") << 3;
        QTest::newRow("templates") << 4;
    }

    void emptyTrees()
    {
        QFETCH(int, kind);
        const QString path = file(QStringLiteral("empty%1").arg(kind));
        // An empty tree is still a full header: two 16-bit ones, the second being the version that
        // the damaged records vary, and a 64-bit count of top-level items, here 0. All three tree
        // classes must write the same bytes.
        const QByteArray expected = OvBytes().u16(1).u16(1).u64(0).bytes;
        std::unique_ptr<OvTreeView> tree;
        if (kind == 1)
            tree = std::make_unique<OvDataTreeView>();
        else if (kind == 3)
            tree = std::make_unique<OvWindowsTreeView>();
        else
            tree = std::make_unique<OvTemplatesTreeView>();
        QVERIFY(store(*tree, path));
        QCOMPARE(ovReadFile(path), expected);
        QVERIFY(load(*tree, path));
        QCOMPARE(tree->topLevelItemCount(), 0);
    }

    void dataTreeRecord()
    {
        OvDataTreeView tree;
        OvTreeViewItem* folder = tree.GetTreeItemsOperator()->AddRootFolder(QStringLiteral("Wells"));
        folder->setText(1, QStringLiteral("OvFolderObject"));
        auto* childNode = new OvDataTreeNode;
        childNode->SetEmbedObjectID(77);
        OvTreeViewItem* child = tree.GetTreeItemsOperator()->AddObjectItem(childNode, folder);
        child->setText(0, QStringLiteral("Top"));
        folder->setExpanded(true);
        const QString path = file(QStringLiteral("data.ovwd"));
        QVERIFY(store(tree, path));
        // Node ids are not fixed by the test, so the expected bytes take them from the live nodes.
        // The loaded folder must then carry this same id.
        const qint64 folderId = folder->GetEmbedNode()->GetID();
        // Each item is its node's record, the texts of its two columns, whether it is expanded,
        // and a block with a version and a count of its children, which follow at once. So Wells,
        // with object id 0 and expanded true, ends in a count of 1, then comes Top with object id
        // 77, expanded false and a count of 0. A change to any field's order or width breaks this
        // comparison.
        const QByteArray expected = OvBytes()
                                        .u16(1).u16(1).u64(1)
                                        .obj(QStringLiteral("Wells"), folderId).u16(1).i64(0).b(true).u16(1)
                                        .str(QStringLiteral("Wells")).str(QStringLiteral("OvFolderObject")).b(true)
                                        .u16(1).u64(1)
                                        .obj(QStringLiteral("Top"), childNode->GetID()).u16(1).i64(77).b(true).u16(1)
                                        .str(QStringLiteral("Top")).str(QString()).b(false)
                                        .u16(1).u64(0)
                                        .bytes;
        QCOMPARE(ovReadFile(path), expected);

        OvDataTreeView back;
        QVERIFY(load(back, path));
        QCOMPARE(back.topLevelItemCount(), 1);
        auto* top = static_cast<OvDataTreeViewItem*>(back.topLevelItem(0));
        QCOMPARE(top->text(1), QStringLiteral("OvFolderObject"));
        QVERIFY(top->isExpanded());
        QCOMPARE(top->GetEmbedNode()->GetID(), folderId);
        QCOMPARE(top->child(0)->text(0), QStringLiteral("Top"));
        QCOMPARE(static_cast<OvTreeViewItem*>(top->child(0))->GetDataObjID(), qint64(77));
        // A folder comes back unticked and without the user-checkable flag, so the user cannot
        // tick it.
        QCOMPARE(top->checkState(0), Qt::Unchecked);
        QVERIFY(!(top->flags() & Qt::ItemIsUserCheckable));
        QCOMPARE(back.headerItem()->text(0), QStringLiteral("Object"));
    }

    // Each letter is a node, brackets hold its children, and a plus before the bracket means it is
    // expanded. The held column lists the letters whose objects the project has; other nodes are
    // left out, and their children take their place. With "A F+(B C) D" and "ABCD" held, F goes
    // and "A B C D" is shown, yet the save writes F back around B and C.
    void leftOutNodesGoBack_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("shown");
        // What the user did to the tree shown: "B>D" moved B to the end of D's children, "B>" to
        // the end of the top level, "-A" removed A and what lay in it, "+X" added a new object X,
        // which goes at the end of the top level.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("stored");
        QTest::newRow("nothing left out") << "A B+(C)" << "ABC" << "A B+(C)" << "" << "A B+(C)";
        QTest::newRow("a folder holding two objects") << "A F+(B C) D" << "ABCD" << "A B C D" << "" << "A F+(B C) D";
        QTest::newRow("empty nodes first, between and last") << "E A G B H" << "AB" << "A B" << "" << "E A G B H";
        QTest::newRow("empty nodes side by side") << "A E G B" << "AB" << "A B" << "" << "A E G B";
        QTest::newRow("an empty node after a node holding an object") << "F(A) E B" << "AB" << "A B" << "" << "F(A) E B";
        QTest::newRow("an unfolded object in a folded node") << "F(A+(B)) C" << "ABC" << "A+(B) C" << "" << "F(A+(B)) C";
        QTest::newRow("nodes within nodes") << "F(G+(A) B H) C" << "ABC" << "A B C" << "" << "F(G+(A) B H) C";
        QTest::newRow("nodes below an object shown") << "A+(F(B) C G)" << "ABC" << "A+(B C)" << "" << "A+(F(B) C G)";
        QTest::newRow("a node holding only nodes left out") << "F(G H) A" << "A" << "A" << "" << "F(G H) A";
        // B now has another parent, so F returns with C alone.
        QTest::newRow("an object moved elsewhere") << "A F(B C) D" << "ABCD" << "A B C D" << "B>D" << "A F(C) D(B)";
        QTest::newRow("every object of a node moved elsewhere") << "A F(B C) D" << "ABCD" << "A B C D" << "B>A C>A"
                                                                  << "A(B C) F D";
        // B goes to the end of the top level, giving "A C D B". Its parent in the tree shown is
        // unchanged, so it still belongs to F, but after C, in the new order.
        QTest::newRow("objects reordered where the node left them") << "A F(B C) D" << "ABCD" << "A B C D" << "B>"
                                                                      << "A F(C B) D";
        QTest::newRow("what preceded an empty node moved away") << "A E B" << "AB" << "A B" << "A>B" << "E B(A)";
        // Removing A takes B along, but F and G were never shown, so the user did not remove them:
        // with their parent gone they go to the end of the top level.
        QTest::newRow("the object above the nodes removed") << "A(F(B) G) C" << "ABC" << "A(B) C" << "-A" << "C F G";
        QTest::newRow("an object moved into the place of another node's")
            << "F(A) G(B)" << "AB" << "A B" << "A>B" << "F G(B(A))";
        QTest::newRow("an object the copy added") << "A E B G" << "AB" << "A B" << "+X" << "A E B G X";
    }

    // A project file and its copies share the data tree file: the nodes of objects the project
    // does not hold are left out of the tree shown and written back by its saves where they were,
    // holding the objects that lay in them unless the user moved those. A tree saved as it was
    // read is the same file, byte for byte.
    void leftOutNodesGoBack()
    {
        QFETCH(QString, read);
        QFETCH(QString, held);
        QFETCH(QString, shown);
        QFETCH(QString, edit);
        QFETCH(QString, stored);
        const QString first = file(QStringLiteral("shared.ovwd"));
        {
            OvDataTreeView tree;
            OvLetterTree::Build(tree, read);
            // Checks the notation itself first: if building and writing did not give the same
            // string back, the later comparisons would mean nothing.
            QCOMPARE(OvLetterTree::Written(tree.invisibleRootItem()), read);
            QVERIFY(store(tree, first));
        }
        OvDataTreeView tree;
        QVERIFY(load(tree, first));
        QSet<qint64> ids;
        for (const QChar c : held)
            ids.insert(OvLetterTree::ObjectId(c));
        const QStringList texts = tree.LeaveOut(ids);
        QCOMPARE(OvLetterTree::Written(tree.invisibleRootItem()), shown);
        QStringList leftOut;
        // The expected texts are the letters read but not held, in quotes; spaces, brackets and
        // plus signs are skipped. For "F(G H) A" with "A" held they are F, G and H. Both lists are
        // sorted, so the order LeaveOut reports them in does not matter.
        for (const QChar c : read) {
            if (c.isLetter() && !held.contains(c))
                leftOut << QStringLiteral("\"%1\"").arg(c);
        }
        std::sort(leftOut.begin(), leftOut.end());
        QStringList sortedTexts = texts;
        std::sort(sortedTexts.begin(), sortedTexts.end());
        QCOMPARE(sortedTexts, leftOut);

        for (const QString& step : edit.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step.startsWith(QLatin1Char('+'))) {
                QVERIFY(!tree.FindTreeItem(OvLetterTree::ObjectId(step.at(1))));
                OvLetterTree::Add(tree, nullptr, step.at(1));
                continue;
            }
            // The letter to look up comes second in "-A" and first in "B>D".
            QTreeWidgetItem* item = tree.FindTreeItem(OvLetterTree::ObjectId(step.at(step.startsWith(QLatin1Char('-')) ? 1 : 0)));
            QVERIFY(item);
            if (step.startsWith(QLatin1Char('-'))) {
                // Deleting a tree widget item also takes it out of the tree and deletes its
                // children.
                delete item;
                continue;
            }
            // A top-level item has no parent item, so the invisible root stands in for it. The
            // item must be taken out before it is added elsewhere, as Qt ignores addChild for an
            // item that still has a parent.
            QTreeWidgetItem* from = item->parent() ? item->parent() : tree.invisibleRootItem();
            from->takeChild(from->indexOfChild(item));
            QTreeWidgetItem* to = step.endsWith(QLatin1Char('>')) ? tree.invisibleRootItem()
                                                                  : tree.FindTreeItem(OvLetterTree::ObjectId(step.back()));
            QVERIFY(to);
            to->addChild(item);
        }

        const QString second = file(QStringLiteral("saved.ovwd"));
        QVERIFY(store(tree, second));
        if (edit.isEmpty())
            QCOMPARE(ovReadFile(second), ovReadFile(first));
        // Nothing is left out of this tree, so it shows the whole file, including the nodes the
        // saving tree kept hidden.
        OvDataTreeView back;
        QVERIFY(load(back, second));
        QCOMPARE(OvLetterTree::Written(back.invisibleRootItem()), stored);
        // A second save writes the same again; the tree shown is untouched by the saves.
        const QString third = file(QStringLiteral("again.ovwd"));
        QVERIFY(store(tree, third));
        QCOMPARE(ovReadFile(third), ovReadFile(second));
        // A tree emptied for another project forgets the nodes it left out.
        tree.Reset();
        QVERIFY(store(tree, third));
        QCOMPARE(ovReadFile(third), OvBytes().u16(1).u16(1).u64(0).bytes);
    }

    void damagedRecordsFail_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        // The header is valid but promises 2 to the power 62 items, and no bytes follow it.
        QTest::newRow("data: huge count") << 1 << OvBytes().u16(1).u16(1).u64(Q_UINT64_C(1) << 62).bytes;
        QTest::newRow("data: wrong version") << 1 << OvBytes().u16(1).u16(2).u64(0).bytes;
        QTest::newRow("data: truncated item") << 1 << OvBytes().u16(1).u16(1).u64(1).obj(QStringLiteral("x"), 5).bytes;
        QTest::newRow("windows: huge count") << 3 << OvBytes().u16(1).u16(1).u64(Q_UINT64_C(1) << 40).bytes;
        // The folder's own record is complete and well formed up to its child block, whose version
        // is 9 where a good record has 1. The failure must therefore come from the nested version
        // check.
        QTest::newRow("windows: child block version")
            << 3
            << OvBytes().u16(1).u16(1).u64(1).obj(QString(), 5).u16(1).i64(0).b(true).u16(1).i64(1).i64(0)
                   .str(QStringLiteral("3D Windows")).b(false).u16(9).u64(0).bytes;
        QTest::newRow("templates: huge count") << 4 << OvBytes().u16(1).u16(1).u64(Q_UINT64_C(1) << 50).bytes;
    }

    void damagedRecordsFail()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        const QString path = file(QStringLiteral("damaged"));
        QVERIFY(ovWriteFile(path, bytes));
        std::unique_ptr<OvTreeView> tree;
        if (kind == 1)
            tree = std::make_unique<OvDataTreeView>();
        else if (kind == 3)
            tree = std::make_unique<OvWindowsTreeView>();
        else
            tree = std::make_unique<OvTemplatesTreeView>();
        // The result alone is checked; what the tree holds after a failed load is left open.
        QVERIFY(!load(*tree, path));
    }

    void windowsTreeRecord()
    {
        OvWindowsTreeView tree;
        // Makes the window folders of a new project, which must exist before folder 3 can be asked
        // for.
        tree.UpdateView(nullptr, eNewProject, nullptr);
        OvWindowsTreeViewItem* folder = tree.GetWindowFolderItem(3);
        OvWindowsTreeViewItem* item = tree.CreateWindowItem(folder);
        auto* node = static_cast<OvWindowsTreeNode*>(item->CreateObjNode(item));
        node->SetKind(3001);
        node->SetWindowID(42);
        item->setText(0, QStringLiteral("Face Window1"));
        // Ticked before the save so that the check after loading means something: a window item
        // comes back unticked whatever it was, while its window id is kept.
        item->setCheckState(0, Qt::Checked);
        const QString path = file(QStringLiteral("win.ovwt"));
        QVERIFY(store(tree, path));
        const QByteArray bytes = ovReadFile(path);
        // The node record carries kind and window id after its node part.
        QVERIFY(bytes.contains(OvBytes().u16(1).i64(3001).i64(42).str(QStringLiteral("Face Window1")).b(false).bytes));

        OvWindowsTreeView back;
        QVERIFY(load(back, path));
        // All four folders come from the file, as this tree never had the new project update;
        // three of them hold no window.
        QCOMPARE(back.topLevelItemCount(), 4);
        OvWindowsTreeViewItem* face = back.GetWindowFolderItem(3);
        QCOMPARE(face->text(0), QStringLiteral("Face Windows"));
        QCOMPARE(face->childCount(), 1);
        auto* window = static_cast<OvWindowsTreeViewItem*>(face->child(0));
        QCOMPARE(window->GetWindowsNode()->GetWindowID(), qint64(42));
        QCOMPARE(window->checkState(0), Qt::Unchecked);
        // An invalid check state means that the folder has no check box at all, unlike the window
        // item below it, which has one that is unticked.
        QVERIFY(!face->data(0, Qt::CheckStateRole).isValid());
    }
};

OV_APP_TEST_MAIN(TestTreeFiles)
#include "tst_treefiles.moc"
