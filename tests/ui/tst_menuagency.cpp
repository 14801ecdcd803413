/*
 * Checks how popup menus for data tree nodes are put together from agencies, and what choosing an
 * entry sets off. The small data and agency classes here are registered by a static initializer
 * before the tests run, so the tests share one set of registrations. Each test builds a node, has
 * the factory fill a menu for it, and then reads the entries, triggers one or counts the agencies
 * behind them. Message boxes do not open: a hook set in initTestCase() records them and replies
 * from a queue, which lets the delete test cancel first and agree later.
 */
#include "OvUiTestFixture.h"

#include "OvDataObject.h"
#include "OvFolderObject.h"
#include "OvMenuAgencyBase.h"
#include "OvMenuAgencyDefault.h"
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencyGeneral.h"
#include "OvProject.h"
#include "OvUiPrompts.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

// A plug-in's agency for folders, registered after the framework's own.
class OvTestFolderAgency : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTestFolderAgency)

public:
    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override
    {
        // The base part runs first, so whatever it adds stands above this entry.
        OvMenuAgencyBase::AppendPopupMenu(node, menu);
        menu->addAction(QStringLiteral("Load Surface"));
    }
};
OV_IMPLEMENT_RUNTIME(OvTestFolderAgency, OvMenuAgencyBase, sizeof(OvTestFolderAgency))

// A data class of its own, and one derived from it that registers no agency.
class OvTestSurface : public OvDataObject
{
    OV_DECLARE_RUNTIME(OvTestSurface)
};
OV_IMPLEMENT_RUNTIME(OvTestSurface, OvDataObject, sizeof(OvTestSurface))

class OvTestDerivedSurface : public OvTestSurface
{
    // Having a runtime class of its own is the point: agencies are looked up by that class and not
    // by C++ inheritance, so the one registered for OvTestSurface is not offered and the default
    // entries stand alone.
    OV_DECLARE_RUNTIME(OvTestDerivedSurface)
};
OV_IMPLEMENT_RUNTIME(OvTestDerivedSurface, OvTestSurface, sizeof(OvTestDerivedSurface))

class OvTestSurfaceAgency : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTestSurfaceAgency)

public:
    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override
    {
        OvMenuAgencyBase::AppendPopupMenu(node, menu);
        menu->addAction(QStringLiteral("Export Surface"));
    }
};
OV_IMPLEMENT_RUNTIME(OvTestSurfaceAgency, OvMenuAgencyBase, sizeof(OvTestSurfaceAgency))

namespace {
// Runs while static objects are initialised. The int has no use of its own; it gives the lambda a
// variable whose initialisation calls it.
const int s_registered = [] {
    OV_ObjToMenu_ClassInit(OvFolderObject::GetThisClass(), OvTestFolderAgency::GetThisClass());
    OV_ObjToMenu_ClassInit(OvTestSurface::GetThisClass(), OvTestSurfaceAgency::GetThisClass());
    // Registering a pair twice keeps one registration; a null agency registers nothing.
    OV_ObjToMenu_ClassInit(OvTestSurface::GetThisClass(), OvTestSurfaceAgency::GetThisClass());
    OV_ObjToMenu_ClassInit(OvTestSurface::GetThisClass(), nullptr);
    return 0;
}();

// Separators have no text and come out as empty strings, so comparing the list checks their places
// too.
QStringList texts(QMenu* menu)
{
    QStringList out;
    for (QAction* action : menu->actions())
        out << action->text();
    return out;
}

// Matches the full text, ampersand included, and returns the first hit or null. Callers therefore
// ask for "&Delete" and not "Delete".
QAction* findAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}
} // namespace

class TestMenuAgency : public QObject
{
    Q_OBJECT

    QList<QString> m_boxes;
    // Replies for the message box hook, used front first. With none queued the hook answers
    // Cancel, so a box a test did not expect cannot confirm a removal.
    QList<QMessageBox::StandardButton> m_answers;
    QList<qint64> m_removed;

    // Records removals without a data tree behind them.
    class RemovalTree : public OvTestTree
    {
    public:
        // Keeps the address of the list and not a copy, so the list must outlive the tree.
        explicit RemovalTree(QList<qint64>* removed) : OvTestTree(1, true), m_removed(removed) {}
        void UpdateView(void* sender, EUpdateMessage code, void* data) override
        {
            // With this message the data pointer refers to a qint64 object id. It is copied out at
            // once, and the message then goes on to the ordinary tree handling.
            if (code == eRemoveDataObject)
                m_removed->append(*static_cast<qint64*>(data));
            OvTestTree::UpdateView(sender, code, data);
        }
        QList<qint64>* m_removed;
    };

private slots:
    void initTestCase()
    {
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title, const QString& text,
                                              QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return m_answers.isEmpty() ? QMessageBox::Cancel : m_answers.takeFirst();
        });
    }

    void assembly_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("folder") << "folder"
                                << QStringList{"New Folder", "Load Surface", "", "&Delete", "", "Properties..."};
        QTest::newRow("data object") << "surface" << QStringList{"Export Surface", "", "&Delete", "", "Properties..."};
        QTest::newRow("derived class gets the defaults") << "derived" << QStringList{"&Delete", "", "Properties..."};
        // "none" makes assembly() pass a null node, and only the folder entry is offered.
        QTest::newRow("empty area") << "none" << QStringList{"New Folder"};
        // This node carries an object id but no object. The menu stays empty; not even the default
        // entries are added.
        QTest::newRow("node without object") << "orphan" << QStringList{};
    }

    void assembly()
    {
        QFETCH(QString, object);
        QFETCH(QStringList, expected);
        // Declared before the node so that it is destroyed after it, since the node is given a
        // bare pointer.
        std::unique_ptr<OvDataObject> data;
        if (object == QLatin1String("folder"))
            data = std::make_unique<OvFolderObject>();
        else if (object == QLatin1String("surface"))
            data = std::make_unique<OvTestSurface>();
        else if (object == QLatin1String("derived"))
            data = std::make_unique<OvTestDerivedSurface>();
        OvObjNode node;
        if (data) {
            data->SetID(OvObject::CreateUniqueID());
            node.SetEmbedObject(data.get());
        } else if (object == QLatin1String("orphan")) {
            node.SetEmbedObjectID(12345);
        }
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(object == QLatin1String("none") ? nullptr : &node, &menu);
        QCOMPARE(texts(&menu), expected);
    }

    void registrations()
    {
        int surfaceAgencies = 0;
        for (const XOvNodeToMenu& entry : *OvMenuAgencyFactory::InstanceNodeToMenu()) {
            if (entry.dataClass == OvTestSurface::GetThisClass())
                ++surfaceAgencies;
        }
        // Three registrations name this data class: the same pair twice and one with a null
        // agency. A single entry must remain.
        QCOMPARE(surfaceAgencies, 1);
        QCOMPARE(OvMenuAgencyFactory::InstanceEmptyToMenu()->size(), std::size_t(1));
        OvTestSurface surface;
        surface.SetID(OvObject::CreateUniqueID());
        OvObjNode node;
        node.SetEmbedObject(&surface);
        const auto agencies = OvMenuAgencyFactory::CreateRelateAgency(&node);
        // The plug-in's agency comes first and the default one last, the same order in which their
        // entries stand in the menu.
        QCOMPARE(agencies.size(), std::size_t(2));
        QVERIFY(dynamic_cast<OvTestSurfaceAgency*>(agencies[0].get()));
        QVERIFY(dynamic_cast<OvMenuAgencyDefault*>(agencies[1].get()));
        QVERIFY(OvMenuAgencyFactory::CreateRelateAgency(nullptr).empty());
    }

    void agenciesOfPastMenusAreReleased()
    {
        OvFolderObject folder;
        folder.SetID(OvObject::CreateUniqueID());
        OvObjNode node;
        node.SetEmbedObject(&folder);
        // Three menus with three agencies each would add up to 9 if the earlier ones stayed.
        // Pending deletions are sent by hand in each pass, because no event loop runs inside this
        // test.
        for (int i = 0; i < 3; ++i) {
            QMenu menu;
            OvMenuAgencyFactory::AppendPopupMenu(&node, &menu);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Only the last menu's three agencies (general, plug-in, default) are kept.
        QCOMPARE(OvMenuAgencyFactory::GetMenuAgencyCount(), 3);
        OvMenuAgencyFactory::ClearMenuAgencies();
        QCOMPARE(OvMenuAgencyFactory::GetMenuAgencyCount(), 0);
    }

    void deleteAsksFirst()
    {
        OvUiTestProject project;
        RemovalTree tree(&m_removed);
        OvTestSurface surface;
        surface.SetID(OvObject::CreateUniqueID());
        OvObjNode node;
        node.SetEmbedObject(&surface);

        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(&node, &menu);
        m_boxes.clear();
        // Cancel is queued for the first try, which must ask once and remove nothing.
        m_answers = {QMessageBox::Cancel};
        findAction(&menu, QStringLiteral("&Delete"))->trigger();
        QCOMPARE(m_boxes, QStringList{"OvExplorer2009.12|Are you sure to delete this Object?"});
        QVERIFY(m_removed.isEmpty());

        QMenu again;
        OvMenuAgencyFactory::AppendPopupMenu(&node, &again);
        m_answers = {QMessageBox::Ok};
        findAction(&again, QStringLiteral("&Delete"))->trigger();
        // A single id in the list shows that the cancelled try added nothing and the confirmed one
        // sent one removal.
        QCOMPARE(m_removed, QList<qint64>{surface.GetID()});
    }

    void propertiesGoToTheManager()
    {
        OvTestSurface surface;
        surface.SetID(OvObject::CreateUniqueID());
        OvObjNode node;
        node.SetEmbedObject(&surface);
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(&node, &menu);
        // The cast is unchecked and relies on the fixture's views manager holding an
        // OvTestPropertiesMgr.
        auto* properties = static_cast<OvTestPropertiesMgr*>(GetViewsManager()->GetPropertiesSheetMgr());
        properties->edited.clear();
        findAction(&menu, QStringLiteral("Properties..."))->trigger();
        // Pointers are compared, so the manager must have received this very node.
        QCOMPARE(properties->edited, QList<OvObjNode*>{&node});
    }

    void newFolder()
    {
        OvUiTestProject project;
        OvTestTree tree(1, true);
        QMenu empty;
        OvMenuAgencyFactory::AppendPopupMenu(nullptr, &empty);
        findAction(&empty, QStringLiteral("New Folder"))->trigger();
        QCOMPARE(tree.topLevelItemCount(), 1);
        auto* top = static_cast<OvTreeViewItem*>(tree.topLevelItem(0));
        QCOMPARE(top->text(0), QStringLiteral("New Folder"));
        const qint64 folderId = top->GetDataObjID();
        QVERIFY(folderId != 0);
        // The id held by the tree item must lead to a folder object in the project, not just to an
        // item with the right text.
        QVERIFY(dynamic_cast<OvFolderObject*>(GetProject()->FindDataObj(folderId)));

        // On a folder's node the new folder goes below it.
        QMenu onFolder;
        OvMenuAgencyFactory::AppendPopupMenu(top->GetEmbedNode(), &onFolder);
        findAction(&onFolder, QStringLiteral("New Folder"))->trigger();
        QCOMPARE(top->childCount(), 1);
        // A different id shows that a second folder was made and not the first one listed twice.
        QVERIFY(static_cast<OvTreeViewItem*>(top->child(0))->GetDataObjID() != folderId);
    }
};

OV_UI_TEST_MAIN(TestMenuAgency)
#include "tst_menuagency.moc"
