#include "OvAppTestSupport.h"

#include "OrveArchive.h"
#include "OvDataTreeNode.h"
#include "OvDataTreeView.h"
#include "OvDataTreeViewItem.h"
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

    QString file(const QString& name) const { return m_dir.filePath(name); }

    template <class Tree>
    bool store(Tree& tree, const QString& path)
    {
        OrveArchive ar(path, OrveArchive::eStore);
        return tree.Serialize(ar) && ar.Commit();
    }

    template <class Tree>
    bool load(Tree& tree, const QString& path)
    {
        OrveArchive ar(path, OrveArchive::eLoad);
        return ar.IsValid() && tree.Serialize(ar);
    }

private slots:
    void emptyTrees_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("data") << 1;
        QTest::newRow("windows") << 3;
        QTest::newRow("templates") << 4;
    }

    void emptyTrees()
    {
        QFETCH(int, kind);
        const QString path = file(QStringLiteral("empty%1").arg(kind));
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
        const qint64 folderId = folder->GetEmbedNode()->GetID();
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
        QCOMPARE(top->checkState(0), Qt::Unchecked);
        QVERIFY(!(top->flags() & Qt::ItemIsUserCheckable));
        QCOMPARE(back.headerItem()->text(0), QStringLiteral("Object"));
    }

    void damagedRecordsFail_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("data: huge count") << 1 << OvBytes().u16(1).u16(1).u64(Q_UINT64_C(1) << 62).bytes;
        QTest::newRow("data: wrong version") << 1 << OvBytes().u16(1).u16(2).u64(0).bytes;
        QTest::newRow("data: truncated item") << 1 << OvBytes().u16(1).u16(1).u64(1).obj(QStringLiteral("x"), 5).bytes;
        QTest::newRow("windows: huge count") << 3 << OvBytes().u16(1).u16(1).u64(Q_UINT64_C(1) << 40).bytes;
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
        QVERIFY(!load(*tree, path));
    }

    void windowsTreeRecord()
    {
        OvWindowsTreeView tree;
        tree.UpdateView(nullptr, eNewProject, nullptr);
        OvWindowsTreeViewItem* folder = tree.GetWindowFolderItem(3);
        OvWindowsTreeViewItem* item = tree.CreateWindowItem(folder);
        auto* node = static_cast<OvWindowsTreeNode*>(item->CreateObjNode(item));
        node->SetKind(3001);
        node->SetWindowID(42);
        item->setText(0, QStringLiteral("Face Window1"));
        item->setCheckState(0, Qt::Checked);
        const QString path = file(QStringLiteral("win.ovwt"));
        QVERIFY(store(tree, path));
        const QByteArray bytes = ovReadFile(path);
        // The node record carries kind and window id after its node part.
        QVERIFY(bytes.contains(OvBytes().u16(1).i64(3001).i64(42).str(QStringLiteral("Face Window1")).b(false).bytes));

        OvWindowsTreeView back;
        QVERIFY(load(back, path));
        QCOMPARE(back.topLevelItemCount(), 4);
        OvWindowsTreeViewItem* face = back.GetWindowFolderItem(3);
        QCOMPARE(face->text(0), QStringLiteral("Face Windows"));
        QCOMPARE(face->childCount(), 1);
        auto* window = static_cast<OvWindowsTreeViewItem*>(face->child(0));
        QCOMPARE(window->GetWindowsNode()->GetWindowID(), qint64(42));
        QCOMPARE(window->checkState(0), Qt::Unchecked);
        QVERIFY(!face->data(0, Qt::CheckStateRole).isValid());
    }
};

OV_APP_TEST_MAIN(TestTreeFiles)
#include "tst_treefiles.moc"
