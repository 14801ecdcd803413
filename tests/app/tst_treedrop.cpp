#include "OvAppTestSupport.h"

#include "OvDataMsgRoute.h"
#include "OvDataTreeView.h"
#include "OvLetterTree.h"

#include <QDrag>
#include <QMimeData>
#include <QtTest>

// Drags in the data tree, which need a real window: the offscreen platform ends a drag at once.
class TestTreeDrop : public QObject
{
    Q_OBJECT

private slots:
    void dropMarksTheProjectModified_data()
    {
        QTest::addColumn<QChar>("dragged");
        QTest::addColumn<QChar>("onto");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("modified");
        QTest::newRow("into another item") << QChar('A') << QChar('B') << "B(A)" << true;
        // Only the parent changes: the items' order stays as it was.
        QTest::newRow("into the item before it") << QChar('B') << QChar('A') << "A(B)" << true;
        QTest::newRow("onto itself") << QChar('A') << QChar('A') << "A B" << false;
    }

    // The arrangement of the data tree is saved with the project: an item the user drags to
    // another place is a change that closing asks to save, and a drop that moves nothing is none.
    void dropMarksTheProjectModified()
    {
        QFETCH(QChar, dragged);
        QFETCH(QChar, onto);
        QFETCH(QString, after);
        QFETCH(bool, modified);
        // The drop as the tree's viewport hands it on.
        struct DropTree : OvDataTreeView
        {
            void Drop(QDropEvent* event) { dropEvent(event); }
        } tree;
        OvLetterTree::Build(tree, QStringLiteral("A B"));
        // As with a project open.
        tree.setEnabled(true);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QTreeWidgetItem* item = tree.FindTreeItem(OvLetterTree::ObjectId(dragged));
        QTreeWidgetItem* target = tree.FindTreeItem(OvLetterTree::ObjectId(onto));
        tree.setCurrentItem(item);
        QMimeData* mime = tree.model()->mimeData(tree.selectionModel()->selectedIndexes());
        QVERIFY(mime);
        ::SetModifiedFlag(false);
        // The drop comes while the drag is under way, as a user's does.
        auto* drag = new QDrag(&tree);
        drag->setMimeData(mime);
        bool dropped = false;
        QTimer::singleShot(0, &tree, [&] {
            const QRect rect = tree.visualItemRect(target);
            const QPoint at(rect.left() + 10, rect.center().y());
            QDropEvent drop(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
            tree.Drop(&drop);
            dropped = true;
            QDrag::cancel();
        });
        drag->exec(Qt::MoveAction);
        QVERIFY(dropped);
        QCOMPARE(OvLetterTree::Written(tree.invisibleRootItem()), after);
        auto* route = dynamic_cast<OvDataMsgRoute*>(GetMessageRoute());
        QVERIFY(route);
        QCOMPARE(route->IsModified(), modified);
    }
};

OV_APP_TEST_MAIN(TestTreeDrop)
#include "tst_treedrop.moc"
