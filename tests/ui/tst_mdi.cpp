/*
 * Checks the MDI windows manager: which window types it accepts, the records it keeps for windows
 * and the files it writes for them. A record outlives its window, so closing and reopening go
 * through the record and the window's own file, while deleting removes the record. Later cases
 * follow activation through the message route and the tabbed area. Most cases need a project and a
 * main window before the first window is made, and closed windows are destroyed only when deferred
 * deletions are processed.
 */
#include "OvUiTestFixture.h"

#include "OrveArchive.h"
#include "OvProject.h"
#include "OvTreeItemNodeAttrMgr.h"

#include <QMdiSubWindow>
#include <QTabBar>
#include <QtTest>

class TestMdi : public QObject
{
    Q_OBJECT

private:
    // Looked up on each call and not kept, because ResetViews() puts a new manager in place and a
    // held pointer would go stale.
    OvMdiWinsManager* mdi() { return GetMdiWindowsManager(); }

private slots:
    void init()
    {
        // Each case starts with a fresh windows manager.
        GetViewsManager()->ResetViews();
    }

    void windowTypes()
    {
        // A window type is a folder from 1 to 4 times 1000, plus 1: folder 2 gives 2001. The
        // refused values sit right beside these or, like 5001, outside the folder range.
        for (qint64 t : {1001, 2001, 3001, 4001})
            QVERIFY(OvWindowBase::IsWindowType(t));
        for (qint64 t : {0, 1000, 1002, 2000, 5001})
            QVERIFY(!OvWindowBase::IsWindowType(t));
        QCOMPARE(OvWindowBase::GetWindowFolderType(2001), qint64(2));
        // One off a valid type gives -1, not the folder that plain division by 1000 would find.
        QCOMPARE(OvWindowBase::GetWindowFolderType(2002), qint64(-1));
        QVERIFY(!OvWindowBase::IsWindowFolderType(0));
        QVERIFY(!OvWindowBase::IsWindowFolderType(5));
        QVERIFY(OvWindowBase::IsWindowFolderType(4));
    }

    void createRefused_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::newRow("1000") << qint64(1000);
        QTest::newRow("5001") << qint64(5001);
        // Cut to 32 bits this would be 1001, a valid type, so the check has to use the full 64
        // bits.
        QTest::newRow("above 32 bits") << (qint64(1) << 32) + 1001;
        // The type itself is valid, so this row gets past the type check and is refused only when
        // the window is to be made.
        QTest::newRow("hook fails (section)") << qint64(2001);
    }

    void createRefused()
    {
        QFETCH(qint64, type);
        OvUiTestProject project;
        OvTestMainWindow main;
        QVERIFY(!mdi()->SlotCreateWindow(type, 10));
        // A refused call must leave nothing behind, neither a record nor a window.
        QVERIFY(mdi()->GetWindowRecords().isEmpty());
        QVERIFY(mdi()->GetOpenWindows().isEmpty());
    }

    void createNeedsProjectAndArea()
    {
        OvTestMainWindow main;
        // A main window is there but no project.
        QVERIFY(!mdi()->SlotCreateWindow(1001, 10));
        OvUiTestProject project;
        OvMainWindow bare;
        // The project is now open, so the refusal comes from the plain main window made last.
        QVERIFY(!mdi()->SlotCreateWindow(1001, 10));
    }

    void recordsAndLifetime()
    {
        OvUiTestProject project;
        OvTestMainWindow main;
        OvWindowBase* w = mdi()->SlotCreateWindow(1001, 10);
        QVERIFY(w);
        QCOMPARE(w->size(), QSize(600, 380));
        QCOMPARE(w->mdiArea(), main.GetMdiArea());
        // A second window may share ID 10 if its type differs. Lookups by ID alone then answer
        // with the first record, 1001.
        QVERIFY(mdi()->SlotCreateWindow(3001, 10));
        QCOMPARE(mdi()->GetWindowRecords().size(), 2);
        QCOMPARE(mdi()->GetWindowType(10), qint64(1001));
        // A window's bridge has the window ID plus one, so 11 belongs to window 10 and 12 gives
        // -1.
        QCOMPARE(mdi()->GetBridgeType(10, 11), qint64(1001));
        QCOMPARE(mdi()->GetBridgeType(10, 12), qint64(-1));

        // Closing keeps the record; deleting takes the first matching one and closes.
        QVERIFY(mdi()->SlotCloseWindow(0, 10));
        QCOMPARE(mdi()->GetOpenWindows().size(), 1);
        QCOMPARE(mdi()->GetWindowRecords().size(), 2);
        QVERIFY(mdi()->SlotDeleteWindow(3001, 10));
        QCOMPARE(mdi()->GetWindowRecords().size(), 1);
        QVERIFY(mdi()->GetOpenWindows().isEmpty());
        // Deleting a window that has no record counts as success.
        QVERIFY(mdi()->SlotDeleteWindow(3001, 999));

        for (qint64 id : {20, 21, 22})
            QVERIFY(mdi()->SlotNewWindow(1001, id));
        QCOMPARE(mdi()->GetOpenWindows().size(), 3);
        QVERIFY(mdi()->SlotCloseAllWindow());
        QVERIFY(mdi()->GetOpenWindows().isEmpty());
        // One record is left from the first part and three come from the new windows; closing them
        // all removes none.
        QCOMPARE(mdi()->GetWindowRecords().size(), 4);
    }

    void windowFileRoundTrip()
    {
        OvUiTestProject project(99);
        OvTestMainWindow main;
        auto* w = static_cast<OvTestWindow*>(mdi()->SlotNewWindow(1001, 1234));
        // The name is built from the project ID, the window type and the window ID, so windows
        // that share an ID but not a type get separate files.
        QCOMPARE(w->GetWindowFileName(), project.folder() + QStringLiteral("/ov99_win_1001_1234.ovwin"));
        w->SetWindowName(QStringLiteral("3D Window1"));
        // Differs from the window name on purpose: after reopening, the title must come from the
        // stored name and not from this text.
        w->setWindowTitle(QStringLiteral("old"));
        QCOMPARE(w->windowTitle(), QStringLiteral("old"));
        w->note = QStringLiteral("n");
        // Closing writes the window file.
        QVERIFY(w->close());
        // Closing only schedules the deletion. Running it now makes sure the reopening below
        // builds a new window; w must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(mdi()->GetOpenWindows().isEmpty());
        // Two parts, each led by a 16-bit 1: the window name first, then the note that the test
        // window adds.
        QCOMPARE(ovReadFile(project.folder() + QStringLiteral("/ov99_win_1001_1234.ovwin")),
                 OvBytes().u16(1).str(QStringLiteral("3D Window1")).u16(1).str(QStringLiteral("n")).bytes);

        // Reopening re-creates the window and loads its file; opening an open one loads nothing.
        QVERIFY(mdi()->SlotOpenWindow(1001, 1234));
        auto* again = static_cast<OvTestWindow*>(mdi()->GetMdiWindow(1234));
        QVERIFY(again && again != nullptr);
        QCOMPARE(again->loads, 1);
        QCOMPARE(again->windowTitle(), QStringLiteral("3D Window1"));
        QCOMPARE(again->note, QStringLiteral("n"));
        QVERIFY(mdi()->SlotOpenWindow(1001, 1234));
        QCOMPARE(again->loads, 1);
        // Reopening uses the existing record and adds no second one.
        QCOMPARE(mdi()->GetWindowRecords().size(), 1);
    }

    void windowFileFailures()
    {
        {
            OvTestMainWindow main;
            // Without a project there is no folder to build a file name from, so saving and
            // loading both fail. The braces end this window before the project is opened.
            OvTestWindow orphan(1001, 1, nullptr);
            QVERIFY(orphan.GetWindowFileName().isEmpty());
            QVERIFY(!orphan.Save());
            QVERIFY(!orphan.Load());
        }
        OvUiTestProject project(99);
        OvTestMainWindow main;
        auto* w = static_cast<OvTestWindow*>(mdi()->SlotCreateWindow(1001, 5));
        // Nothing has been saved yet, so there is no file to load and the name stays empty.
        QVERIFY(!w->Load());
        QVERIFY(w->GetWindowName().isEmpty());
        // The leading number is 2 where a saved file has 1. The load has to stop there and leave
        // the title as it was.
        QVERIFY(ovWriteFile(w->GetWindowFileName(), OvBytes().u16(2).str(QStringLiteral("x")).bytes));
        w->setWindowTitle(QStringLiteral("kept"));
        QVERIFY(!w->Load());
        QCOMPARE(w->windowTitle(), QStringLiteral("kept"));
        QVERIFY(project.debugLogs.contains(QStringLiteral("OvWindowBase::Serialize error!")));
        // Claims a name of length 1000000 with nothing behind it, so the load must fail at the end
        // of the file.
        QVERIFY(ovWriteFile(w->GetWindowFileName(), OvBytes().u16(1).i64(1000000).bytes));
        QVERIFY(!w->Load());
    }

    void recordsFile()
    {
        OvUiTestProject project(99);
        OvTestMainWindow main;
        mdi()->SlotCreateWindow(1001, 7);
        mdi()->SlotCreateWindow(3001, 8);
        const QString file = project.folder() + QStringLiteral("/r.ovmdi");
        {
            // The archive lives in its own block so that it is closed, and its bytes are on disk,
            // before the file is read back.
            OrveArchive ar(file, OrveArchive::eStore);
            QVERIFY(mdi()->Serialize(ar));
        }
        // After an empty object header come a 16-bit 1, the count 2, and for each record its ID,
        // type and name. The ID is stored before the type, the reverse of the order in the calls.
        const QByteArray golden =
            OvBytes().obj(QString(), 0).u16(1).u64(2).i64(7).i64(1001).str(QString()).i64(8).i64(3001).str(QString()).bytes;
        QCOMPARE(ovReadFile(file).toHex(), golden.toHex());
        // Storing also wrote every open window's file.
        QVERIFY(QFile::exists(project.folder() + QStringLiteral("/ov99_win_3001_8.ovwin")));

        mdi()->SlotCloseAllWindow();
        // Empties the records as well, which closing alone would keep, so that the two found below
        // can only come from the file.
        GetViewsManager()->ResetViews();
        OrveArchive in(file, OrveArchive::eLoad);
        QVERIFY(mdi()->Serialize(in));
        QCOMPARE(mdi()->GetWindowRecords().size(), 2);
        QCOMPARE(mdi()->GetWindowRecords().at(1).type, qint64(3001));
        // Loading restores the records but opens no window.
        QVERIFY(mdi()->GetOpenWindows().isEmpty());
    }

    void damagedRecordsFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A count of 2 to the power 60 with no records after it: the loader must not reserve
        // memory on the strength of this number.
        QTest::newRow("huge count") << OvBytes().obj(QString(), 0).u16(1).u64(Q_UINT64_C(1) << 60).bytes;
        // The one record is sound up to its name, which claims length 500 and then ends.
        QTest::newRow("truncated name") << OvBytes().obj(QString(), 0).u16(1).u64(1).i64(1).i64(1001).i64(500).bytes;
        QTest::newRow("wrong version") << OvBytes().obj(QString(), 0).u16(3).u64(0).bytes;
    }

    void damagedRecordsFile()
    {
        QFETCH(QByteArray, bytes);
        OvUiTestProject project;
        const QString file = project.folder() + QStringLiteral("/d.ovmdi");
        QVERIFY(ovWriteFile(file, bytes));
        OrveArchive in(file, OrveArchive::eLoad);
        QVERIFY(!mdi()->Serialize(in));
        // A record read before the failure must not stay in the list.
        QVERIFY(mdi()->GetWindowRecords().isEmpty());
    }

    void activeViewMessage()
    {
        OvUiTestProject project;
        OvTestMainWindow main;
        main.show();
        struct Spy : OvTestTree
        {
            Spy() : OvTestTree(2, false) {}
            void UpdateView(void* s, EUpdateMessage c, void* d) override
            {
                // Notes the bridge passed with the message, then lets the base tree handle the
                // message as usual.
                if (c == eActiveViewChanged)
                    bridges.append(d);
                OvTestTree::UpdateView(s, c, d);
            }
            QList<void*> bridges;
        } spy;
        auto* dirty = dynamic_cast<OvDataMsgRoute*>(GetMessageRoute());
        // Cleared first, so that a set flag at the end could only come from the activation or the
        // closing.
        dirty->SetModifiedFlag(false);
        auto* w = static_cast<OvTestWindow*>(mdi()->SlotNewWindow(1001, 40));
        main.GetMdiArea()->setActiveSubWindow(w);
        QVERIFY(spy.bridges.contains(w->GetCurrentViewBridge()));
        QCOMPARE(mdi()->GetLastestWindowID(), qint64(40));
        // The bridge follows its window as 40 + 1, and the tree view's static value has to agree
        // with the manager's.
        QCOMPARE(mdi()->GetLastestBridgeID(), qint64(41));
        QCOMPARE(OvTreeView::GetLastestBridgeID(), qint64(41));
        // Emptied so that the null found next must come from the closing; it tells the views that
        // none is active any more.
        spy.bridges.clear();
        mdi()->SlotCloseAllWindow();
        QVERIFY(spy.bridges.contains(nullptr));
        // Activation goes to the views only: nothing is marked modified.
        QVERIFY(!dirty->IsModified());
    }

    // The first window is maximised, and a window activated while another is maximised is
    // maximised too, the others staying so behind it: switching between windows resizes
    // none of them. Tiled windows keep their places when one is activated.
    void switchingKeepsWindowsMaximised()
    {
        OvUiTestProject project;
        OvTestMainWindow main;
        main.resize(800, 600);
        main.show();
        // The sizes compared below are settled only once the main window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        OvWindowBase* first = mdi()->SlotNewWindow(1001, 60);
        QVERIFY(first);
        main.GetMdiArea()->setActiveSubWindow(first);
        QVERIFY(first->isMaximized());
        // The ID skips 61, which is the first window's bridge.
        OvWindowBase* second = mdi()->SlotNewWindow(1001, 62);
        QVERIFY(second);
        const QSize area = main.GetMdiArea()->viewport()->size();
        // Goes back and forth so that each window is activated both from behind and when already
        // in front; the one behind is measured too.
        for (OvWindowBase* active : {first, second, first, second}) {
            main.GetMdiArea()->setActiveSubWindow(active);
            QCOMPARE(main.GetMdiArea()->activeSubWindow(), active);
            for (OvWindowBase* window : {first, second}) {
                QVERIFY(window->isMaximized());
                QCOMPARE(window->size(), area);
            }
        }
        main.GetMdiArea()->tileSubWindows();
        // Taken after tiling, which ends the maximised state, so only the activation that follows
        // could move the window.
        const QRect placed = first->geometry();
        main.GetMdiArea()->setActiveSubWindow(first);
        QVERIFY(!first->isMaximized() && !second->isMaximized());
        QCOMPARE(first->geometry(), placed);
    }

    // Closing the active window makes the window the area shows in front the active one, so
    // that the command closes that one next; a page that only hides itself counts the same.
    void closeActiveClosesOneEachTime_data()
    {
        QTest::addColumn<bool>("pageInFront");
        QTest::newRow("a page hidden before") << false;
        QTest::newRow("a page in front, closed first") << true;
    }

    void closeActiveClosesOneEachTime()
    {
        QFETCH(bool, pageInFront);
        OvUiTestProject project;
        OvTestMainWindow main;
        main.resize(800, 600);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        OvMdiArea* area = main.GetMdiArea();
        // As the start page: the first sub-window, one that closing only hides.
        auto* page = new QMdiSubWindow;
        // A sub-window made by hand is not set to delete itself on closing, so the page is only
        // hidden and can still be checked at the end.
        page->setWidget(new QWidget);
        area->addSubWindow(page);
        page->showMaximized();
        // Even IDs leave room for each window's bridge, such as 81 for window 80.
        for (qint64 id : {80, 82, 84, 86}) {
            OvWindowBase* window = mdi()->SlotNewWindow(1001, id);
            QVERIFY(window);
            area->setActiveSubWindow(window);
        }
        if (pageInFront) {
            // Here the close command itself has to get past the page to a real window; in the
            // other row the page is hidden while a window is active.
            area->setActiveSubWindow(page);
            area->closeActiveSubWindow();
        } else {
            page->hide();
        }
        QVERIFY(page->isHidden());
        QCoreApplication::processEvents();
        auto* tabs = area->findChild<QTabBar*>();
        QVERIFY(tabs);
        // With n windows closed, 4 - n must remain. The last round checks the only one left and
        // closes nothing.
        for (int closed = 0; closed <= 3; ++closed) {
            QCOMPARE(mdi()->GetOpenWindows().size(), 4 - closed);
            QMdiSubWindow* active = area->activeSubWindow();
            QVERIFY2(active && active->isVisible(), qPrintable(QString::number(closed)));
            // The one whose tab is in front.
            QCOMPARE(area->subWindowList().value(tabs->currentIndex()), active);
            QCOMPARE(mdi()->GetLastestWindow(), active);
            if (closed < 3) {
                area->closeActiveSubWindow();
                QCoreApplication::processEvents();
                // Destroys the closed window now, so that the next round meets only living ones.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        // Closing the windows in front of it must not bring the page back.
        QVERIFY(page->isHidden());
    }

    // After opening, the view replays the data tree's check states stored for it.
    void simulateClickReplaysChecks()
    {
        OvUiTestProject project;
        OvTestMainWindow main;
        OvTestTree data(1, true);
        data.AddItem(nullptr, QStringLiteral("a"), 100);
        data.AddItem(nullptr, QStringLiteral("b"), 200);
        OvTreeNodeViewAttr shown(200);
        shown.SetCheckState(2);
        OvTreeNodeViewAttr hidden(100);
        hidden.SetSecondFlag(true);
        // Stored under 51, the bridge of window 50, and before the window is opened, because the
        // replay is part of opening.
        GetViewsManager()->GetTreeNodeAttrMgr()->SetItemNodeAttr(51, shown);
        GetViewsManager()->GetTreeNodeAttrMgr()->SetItemNodeAttr(51, hidden);
        QVERIFY(mdi()->SlotOpenWindow(1001, 50));
        auto* w = static_cast<OvTestWindow*>(mdi()->GetMdiWindow(50));
        // Item 200 has check state 2 and is shown with 1; item 100 has only its second flag set
        // and gets 0. Item 100 comes first although it was stored last.
        QCOMPARE(w->m_pBridge->shown, QStringList({"100:0", "200:1"}));
    }
};

OV_UI_TEST_MAIN(TestMdi)
#include "tst_mdi.moc"
