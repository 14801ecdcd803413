/*
 * Loads a real plug-in library into a task tree and checks what is listed, how the plug-in object
 * is cast, and what runs on a call, a double click or a menu choice. initTestCase fills a
 * temporary folder and loads it once; the later slots share that tree and expect the plug-in as
 * the root's first child. Task runs are counted in an application property, so the tests compare
 * differences and not absolute numbers.
 */
#include "OvAppTestSupport.h"

#include "OvPluginObject.h"
#include "OvPluginTaskObject.h"
#include "OvPluginsAgency.h"
#include "OvTaskTreeView.h"
#include "OvTaskTreeViewItem.h"

#include <QFile>
#include <QMouseEvent>
#include <QtTest>

// Loading, listing and running plug-ins through the tasks tree.
class TestPlugins : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<OvTaskTreeView> m_tree;
    int m_listed = 0;

    // A property that was never set converts to 0, so the count can be read before the first run.
    static int runs() { return QCoreApplication::instance()->property("ovTestTaskRuns").toInt(); }

    // The cast is unchecked and the result is null when nothing was loaded. A slot that adds items
    // under the root has to remove them again, as the others rely on this position.
    OvTaskTreeViewItem* pluginItem() const
    {
        return static_cast<OvTaskTreeViewItem*>(m_tree->GetRootItem()->child(0));
    }

    // The item must be visible, with its parents expanded, or its rectangle is empty and the click
    // misses. A null item clicks three pixels above the viewport's bottom, which is free space
    // unless the rows reach that far.
    void rightClick(QTreeWidgetItem* item)
    {
        const QPoint pos = item ? m_tree->visualItemRect(item).center() : QPoint(5, m_tree->viewport()->height() - 3);
        QTest::mouseClick(m_tree->viewport(), Qt::RightButton, Qt::NoModifier, pos);
    }

private slots:
    void initTestCase()
    {
        // A folder holding the test plug-in among files the loader must pass over.
        const QString built = QStringLiteral(ORVE_TEST_PLUGIN_DIR);
        // Sorted by name, the plug-in stands between the library with another interface id and the
        // garbage file, so a loader going in that order must get past a bad library to reach it.
        QVERIFY(QFile::copy(built + QStringLiteral("/libovtestplugin.so"), m_dir.filePath(QStringLiteral("libb_plugin.so"))));
        QVERIFY(QFile::copy(built + QStringLiteral("/libovtestwrongiidplugin.so"),
                            m_dir.filePath(QStringLiteral("liba_otheriid.so"))));
        QVERIFY(ovWriteFile(m_dir.filePath(QStringLiteral("libc_garbage.so")), QByteArray(4096, '\x7f')));
        QVERIFY(ovWriteFile(m_dir.filePath(QStringLiteral("readme.txt")), "not a plug-in"));

        m_tree = std::make_unique<OvTaskTreeView>();
        // The tree lists the plug-ins beside the program as it is made; only the test folder's count here.
        qDeleteAll(m_tree->GetRootItem()->takeChildren());
        m_tree->resize(400, 300);
        m_tree->show();
        // Item rectangles are used for the mouse clicks later, so the window has to be on screen
        // and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
        m_listed = m_tree->LoadPluginsFrom(m_dir.path());
    }

    // A widget must not outlive the QApplication, so the tree is destroyed here while the
    // application still exists.
    void cleanupTestCase() { m_tree.reset(); }

    void onlyThePluginIsListed()
    {
        QCOMPARE(m_tree->topLevelItemCount(), 1);
        QCOMPARE(m_tree->GetRootItem()->text(0), QStringLiteral("Plug-in"));
        QCOMPARE(m_tree->GetRootItem()->GetTaskType(), OvTaskTreeNode::ePluginFolder);
        QCOMPARE(m_listed, 1);
        QCOMPARE(m_tree->GetRootItem()->childCount(), 1);
        QCOMPARE(pluginItem()->text(0), QStringLiteral("Test Plug-in"));
        QCOMPARE(pluginItem()->GetTaskType(), OvTaskTreeNode::ePlugin);
        QCOMPARE(pluginItem()->childCount(), 2);
        QCOMPARE(pluginItem()->child(0)->text(0), QStringLiteral("Run Test Task"));
        QCOMPARE(static_cast<OvTaskTreeViewItem*>(pluginItem()->child(1))->GetTaskType(), OvTaskTreeNode::ePluginTask);
        // A library with another interface id was never loaded: its classes are unknown.
        QVERIFY(!OvRuntimeClass::FromName("OvTaskWrongIid"));
        QVERIFY(OvRuntimeClass::FromName("OvTaskTestPluginRun"));
    }

    // The plug-in object answers a cast by the interface id.
    void castByInterfaceId()
    {
        // GetEmbedObject does not return a QObject pointer, hence the dynamic_cast across to the
        // QObject side; qt_metacast must then lead back to the same OvPluginObject address.
        QObject* object = dynamic_cast<QObject*>(pluginItem()->GetEmbedNode()->GetEmbedObject());
        auto* plugin = dynamic_cast<OvPluginObject*>(object);
        QVERIFY(plugin);
        QCOMPARE(QByteArray(qobject_interface_iid<OvPluginObject*>()), QByteArray(ORVE_PLUGIN_IID));
        QCOMPARE(object->qt_metacast(ORVE_PLUGIN_IID), static_cast<void*>(plugin));
        QCOMPARE(qobject_cast<OvPluginObject*>(object), plugin);
        QObject other;
        QVERIFY(!qobject_cast<OvPluginObject*>(&other));
    }

    void pluginInstanceIsKept()
    {
        auto* plugin = dynamic_cast<OvPluginObject*>(pluginItem()->GetEmbedNode()->GetEmbedObject());
        QVERIFY(plugin);
        QCOMPARE(plugin->GetVersion(), 1.0);
        QCOMPARE(plugin->GetTasksObj()->size(), std::size_t(2));
        QCOMPARE(QString::fromLatin1(plugin->GetTasksObj()->at(0)->GetTaskClassName()), QStringLiteral("OvTaskTestPluginRun"));
        // Loading the same folder again hands out the same instance.
        QCOMPARE(m_tree->LoadPluginsFrom(m_dir.path()), 1);
        auto* again = dynamic_cast<OvPluginObject*>(
            static_cast<OvTaskTreeViewItem*>(m_tree->GetRootItem()->child(1))->GetEmbedNode()->GetEmbedObject());
        QCOMPARE(again, plugin);
        // The second load returned 1 and appended another item for the same plug-in. Deleting the
        // item takes it out of the root, which leaves one child for the following slots.
        delete m_tree->GetRootItem()->child(1);
    }

    void runningTasks()
    {
        const int before = runs();
        auto* run = static_cast<OvTaskTreeViewItem*>(pluginItem()->child(0));
        auto* missing = static_cast<OvTaskTreeViewItem*>(pluginItem()->child(1));
        QVERIFY(OvTaskTreeView::RunTask(run));
        QCOMPARE(runs(), before + 1);
        // The second task is listed in the tree but can not be run, so RunTask returns false and
        // must leave the count alone.
        QVERIFY(!OvTaskTreeView::RunTask(missing));
        QVERIFY(!OvTaskTreeView::RunTask(pluginItem()));
        QVERIFY(!OvTaskTreeView::RunTask(m_tree->GetRootItem()));
        // A double click runs a task; on the plug-in or the folder it does nothing.
        emit m_tree->itemDoubleClicked(run, 0);
        emit m_tree->itemDoubleClicked(pluginItem(), 0);
        emit m_tree->itemDoubleClicked(m_tree->GetRootItem(), 0);
        // One run came from the direct RunTask call and one from the double click on the task; the
        // other two signals add nothing.
        QCOMPARE(runs(), before + 2);
        // Deferred deletions wait for an event loop, which a test slot does not return to by
        // itself, so those pending are carried out now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void contextMenus()
    {
        m_tree->setEnabled(true);
        // Collapsed items have no rectangle to click on, and the task items are children of the
        // plug-in item.
        m_tree->expandAll();
        OvPromptRecorder prompts;
        rightClick(pluginItem());
        rightClick(pluginItem()->child(0));
        rightClick(m_tree->GetRootItem());
        // Three clicks give two menus: the root item shows none.
        QCOMPARE(prompts.menus, (QList<QStringList>{{"&About", "&Build Time", "&Version"}, {"&Execute"}}));

        const int before = runs();
        prompts.menuChoice = QStringLiteral("&Execute");
        rightClick(pluginItem()->child(0));
        QCOMPARE(runs(), before + 1);
        prompts.menuChoice = QStringLiteral("&Version");
        rightClick(pluginItem());
        // Choosing an entry of the plug-in's own menu must not start a task, so the count stays at
        // the one run from Execute.
        QCOMPARE(runs(), before + 1);
    }
};

// Qt Test calls initTestCase before the test slots and cleanupTestCase after them, so a slot run
// on its own still finds the loaded tree.
OV_APP_TEST_MAIN(TestPlugins)
#include "tst_plugins.moc"
