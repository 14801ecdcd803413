/*
 * Exercises the message route and the views manager through the global accessors, checking who
 * receives a message, in what order, and what state is left behind. Trees and windows are built on
 * the stack, so they join in for one test and are gone at its end. The route, its modified flag,
 * the project and the delivery log are shared state, so tests set the flag or clear the log right
 * before the message they measure.
 */
#include "OvUiTestFixture.h"

#include "OvFolderObject.h"
#include "OvPopupWidgetMgr.h"
#include "OvProject.h"
#include "OvTreeItemNodeAttrMgr.h"

#include <QtTest>

class TestRoute : public QObject
{
    Q_OBJECT

private:
    // The cast yields null if the global route is not an OvDataMsgRoute, and callers dereference
    // the result directly.
    OvDataMsgRoute* route() { return dynamic_cast<OvDataMsgRoute*>(GetMessageRoute()); }

private slots:
    // Qt Test runs modifiedFlag once per row; the column names must match the QFETCH names there.
    void modifiedFlag_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("marks");
        QTest::newRow("0 new project") << 0 << false;
        QTest::newRow("1") << 1 << false;
        QTest::newRow("2 unloaded") << 2 << false;
        QTest::newRow("3") << 3 << true;
        QTest::newRow("5 data changed") << 5 << true;
        QTest::newRow("7 show") << 7 << true;
        QTest::newRow("12 active view") << 12 << true;
        QTest::newRow("14") << 14 << true;
        QTest::newRow("15") << 15 << false;
        QTest::newRow("99") << 99 << false;
    }

    void modifiedFlag()
    {
        QFETCH(int, code);
        QFETCH(bool, marks);
        OvUiTestProject project;
        // Both starting states are tried because a code may set the flag but must not clear it:
        // code 0 with before true expects false || true, so the flag stays set.
        for (bool before : {false, true}) {
            route()->SetModifiedFlag(before);
            GetMessageRoute()->UpdateAllView(nullptr, static_cast<EUpdateMessage>(code), nullptr);
            QCOMPARE(route()->IsModified(), marks || before);
        }
    }

    void fanOutOrder()
    {
        OvUiTestProject project;
        // Registered out of order on purpose: the fan-out order is fixed by tree type.
        OvTestTree data(1, true), windows(3, false), tasks(2, false), templates(4, false);
        OvTestMainWindow main;
        OvMdiWinsManager* mdi = GetMdiWindowsManager();
        QVERIFY(mdi->SlotNewWindow(1001, 5000));
        // Cleared after the window is opened, so entries logged during setup cannot enter the
        // comparison.
        ovDeliveryLog().clear();
        GetMessageRoute()->UpdateAllView(nullptr, eObjectDataChanged, nullptr);
        // The trees were registered as 1, 3, 2, 4 but are expected as 4, 2, 3, 1, which is neither
        // registration nor numeric order.
        QCOMPARE(ovDeliveryLog(), QStringList({"properties", "mdi", "window", "tree4", "tree2", "tree3", "tree1",
                                               "main", "route-done"}));
        mdi->SlotCloseAllWindow();
    }

    void propertiesManagerExistsAfterFirstMessage()
    {
        auto* ui = dynamic_cast<OvTestUiRoute*>(GetMessageRoute());
        ui->ResetViewsManager();
        ovDeliveryLog().clear();
        GetMessageRoute()->UpdateAllView(nullptr, eNewProject, nullptr);
        // value(0) gives an empty string on an empty log, so a lost message fails the comparison
        // instead of reading out of range.
        QCOMPARE(ovDeliveryLog().value(0), QStringLiteral("properties"));
    }

    // The views act on a removal while the project still holds the object and the
    // flag is unchanged; then the project drops it and the flag is set.
    void viewsBeforeDataThenFlag()
    {
        OvUiTestProject project;
        OvTestTree data(1, true);
        auto* object = new OvFolderObject;
        object->SetID(OvObject::CreateUniqueID());
        QVERIFY(GetProject()->AddDataObj(object));
        data.AddItem(nullptr, QStringLiteral("f"), object->GetID());

        // Records what the project and the flag look like at the moment the removal reaches a
        // tree.
        struct Spy : OvTestTree
        {
            using OvTestTree::OvTestTree;
            void UpdateView(void* s, EUpdateMessage c, void* d) override
            {
                // The payload is read as an id for this code only; other messages may carry null.
                if (c == eRemoveDataObject) {
                    sawObject = GetProject()->FindDataObj(*static_cast<qint64*>(d)) != nullptr;
                    sawFlag = dynamic_cast<OvDataMsgRoute*>(GetMessageRoute())->IsModified();
                }
                OvTestTree::UpdateView(s, c, d);
            }
            // Both defaults are the failing values, so the test also fails if the removal never
            // reaches the spy.
            bool sawObject = false;
            bool sawFlag = true;
        } spy(4, false);

        route()->SetModifiedFlag(false);
        // The id is copied first because the project no longer holds the object after the message.
        qint64 id = object->GetID();
        GetMessageRoute()->UpdateAllView(nullptr, eRemoveDataObject, &id);
        QVERIFY(spy.sawObject);
        QVERIFY(!spy.sawFlag);
        QVERIFY(!GetProject()->FindDataObj(id));
        QVERIFY(route()->IsModified());
        QCOMPARE(data.topLevelItemCount(), 0);
    }

    void addDataObjects()
    {
        OvUiTestProject project;
        OvTestTree data(1, true);
        auto* folder = new OvFolderObject;
        folder->SetID(OvObject::CreateUniqueID());
        folder->SetName(QStringLiteral("Top"));
        OvViewsManager* views = GetViewsManager();
        OvTreeViewItem* top = views->slotAddSubDataObj(folder, nullptr);
        QVERIFY(top);
        QCOMPARE(top->text(1), QStringLiteral("OvFolderObject"));
        // The test never adds the folder to the project itself, so finding it shows that
        // slotAddSubDataObj registered it.
        QCOMPARE(GetProject()->FindDataObj(folder->GetID()), folder);

        auto* child = new OvFolderObject;
        child->SetID(OvObject::CreateUniqueID());
        OvTreeViewItem* under = views->slotAddSubDataObj(child, folder);
        QCOMPARE(under->parent(), top);
        QCOMPARE(views->GetDataParentItemObjNode(child->GetID()), top->GetEmbedNode());
        QCOMPARE(views->GetDataObjNode(child->GetID()), under->GetEmbedNode());

        // A parent without item makes a top-level item; a registered object still gets a new item.
        OvFolderObject stranger;
        stranger.SetID(OvObject::CreateUniqueID());
        OvTreeViewItem* orphan = views->slotAddSubDataObj(child, &stranger);
        QVERIFY(orphan && !orphan->parent());
        // Top and orphan make two; the first item for child sits under top and is not counted.
        QCOMPARE(data.topLevelItemCount(), 2);
        QVERIFY(!views->slotAddDataObj(nullptr));
    }

    void treesRegistry()
    {
        OvViewsManager* views = GetViewsManager();
        {
            OvTestTree first(1, true);
            OvTestTree second(1, true);
            // With two trees of type 1 alive, the one registered first is returned.
            QCOMPARE(views->GetDataTree(), &first);
            QCOMPARE(views->GetTrees().size(), size_t(2));
        }
        QVERIFY(!views->GetDataTree());
        QVERIFY(views->GetTrees().empty());
    }

    void resetViewsMakesNewManagers()
    {
        OvTestTree data(1, true);
        data.AddItem(nullptr, QStringLiteral("x"), 42);
        OvViewsManager* views = GetViewsManager();
        QWidget* widget = new QWidget;
        // QPointer turns null when the widget is destroyed, which proves that ResetViews deletes
        // registered widgets.
        QPointer<QWidget> guard(widget);
        views->GetPopupWidgetMgr()->RegisterWidget(widget);
        views->GetTreeNodeAttrMgr()->SetItemNodeAttr(1, [] {
            OvTreeNodeViewAttr attr(5);
            attr.SetCheckState(2);
            return attr;
        }());
        views->ResetViews();
        QVERIFY(guard.isNull());
        // The managers are fetched again through views, since pointers taken before the reset may
        // be stale.
        QVERIFY(views->GetPopupWidgetMgr()->GetWidgets().isEmpty());
        QVERIFY(views->GetTreeNodeAttrMgr()->GetAllNodeAttr().empty());
        QCOMPARE(data.topLevelItemCount(), 0);
    }
};

OV_UI_TEST_MAIN(TestRoute)
#include "tst_route.moc"
