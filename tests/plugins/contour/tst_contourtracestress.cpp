/*
 * Opens the trace dialog from the "New &Contour" entry of a tree item's popup menu 24 times for
 * each of five data rows and ends it in that row's way. Project, main window and tree live for the
 * whole row, so finished contours pile up under the item and a run is judged against the child
 * count read at its own start. The dialog and its task are watched through QPointer, the threads
 * through two signal spies on the threads manager. Message boxes go to a hook that records them
 * and answers OK, and the record must still be empty after every row.
 */
#include "OvUiTestFixture.h"

#include "OvContourTestSupport.h"
#include "OvMenuAgencyFactory.h"
#include "OvProject.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskTraceContour.h"
#include "OvThreadsManager.h"
#include "OvUiPrompts.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

// The trace through the menu, many times over, with the endings a user can give it:
// OK and wait, OK and cancel the thread at once, Cancel, OK and the dialog destroyed at
// once, OK and the source removed at once. Each run must leave no thread, no dialog and
// no task behind, and hand over at most its one contour.
class TestContourTraceStress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
    }

    void repeatedTraces_data()
    {
        QTest::addColumn<int>("ending");
        QTest::newRow("ok") << int(eWait);
        QTest::newRow("ok, thread cancelled") << int(eCancelThread);
        QTest::newRow("cancel") << int(eReject);
        QTest::newRow("ok, dialog destroyed") << int(eDestroyDialog);
        QTest::newRow("ok, source removed") << int(eRemoveSource);
    }

    void repeatedTraces()
    {
        QFETCH(int, ending);
        OvUiTestProject project;
        OvTestMainWindow main;
        OvTestTree tree(1, true);
        OvThreadsManager* threads = GetThreadsManager();
        QVERIFY(threads);
        QSignalSpy added(threads, &OvThreadsManager::sigAddThread);
        QSignalSpy erased(threads, &OvThreadsManager::sigEraseThread);
        for (int run = 0; run < kRuns; ++run) {
            // True in the first run of a row and in every run of eRemoveSource, which empties the
            // tree. The nodes lie 10 apart and hold their distance from (200.3, 199.1), so the
            // levels are circles round a point that is no node.
            if (tree.topLevelItemCount() == 0) {
                OvSurface* surface = ovContourTestSurface(41, 41, 0, 0, 400, 400, [](int i, int j) {
                              return std::hypot(i * 10.0 - 200.3, j * 10.0 - 199.1);
                          }).release();
                GetViewsManager()->slotAddDataObj(surface);
            }
            auto* root = static_cast<OvTreeViewItem*>(tree.topLevelItem(0));
            QVERIFY(root);
            const int before = root->childCount();
            QMenu menu;
            OvMenuAgencyFactory::AppendPopupMenu(root->GetEmbedNode(), &menu);
            QAction* entry = nullptr;
            for (QAction* action : menu.actions()) {
                if (action->text() == QStringLiteral("New &Contour"))
                    entry = action;
            }
            QVERIFY(entry);
            entry->trigger();
            QPointer<OvSheetTaskBaseDialog> sheet = openSheet();
            QVERIFY(sheet);
            QPointer<OvTaskTraceContour> task = sheet->findChild<OvTaskTraceContour*>();
            QVERIFY(task);
            const int startedBefore = added.count();
            if (ending == eReject) {
                sheet->reject();
            } else {
                QVERIFY(QMetaObject::invokeMethod(sheet, "accept"));
                // The thread has to be added before accept returns, since no events are processed
                // between the two counts.
                QCOMPARE(added.count(), startedBefore + 1);
            }
            if (ending == eCancelThread)
                threads->SlotTerminateThread(added.last().at(0).toLongLong());
            if (ending == eDestroyDialog)
                delete sheet;
            if (ending == eRemoveSource) {
                // The ID is read first: root is deleted on the next line and cannot lead to the
                // object any more.
                const qint64 id = root->GetEmbedNode()->GetEmbedObject()->GetID();
                delete tree.takeTopLevelItem(0);
                QVERIFY(GetProject()->EraseDataObj(id));
            }
            // Both waits keep processing events, so what the thread has queued for the main thread
            // can still arrive. Each gives up after 60 seconds.
            QTRY_COMPARE_WITH_TIMEOUT(threads->GetCurThreadCount(), 0u, 60000);
            QTRY_VERIFY_WITH_TIMEOUT(sheet.isNull(), 60000);
            QVERIFY(task.isNull());
            // Deferred deletions are flushed by hand, because processEvents outside an event loop
            // need not carry them out.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            if (ending == eRemoveSource) {
                QCOMPARE(tree.topLevelItemCount(), 0);
                continue;
            }
            const int after = static_cast<OvTreeViewItem*>(tree.topLevelItem(0))->childCount();
            // A cancel races with a trace that may already be done, so that ending accepts no new
            // contour or one. A destroyed dialog must not cost the user the contour: that ending
            // takes the last branch, where 5 children before mean 6 after.
            if (ending == eReject)
                QCOMPARE(after, before);
            else if (ending == eCancelThread)
                QVERIFY(after == before || after == before + 1);
            else
                QCOMPARE(after, before + 1);
        }
        QCOMPARE(erased.count(), added.count());
        QVERIFY(m_boxes.isEmpty());
    }

private:
    enum EEnding { eWait, eCancelThread, eReject, eDestroyDialog, eRemoveSource };
    static constexpr int kRuns = 24;

    static OvSheetTaskBaseDialog* openSheet()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<OvSheetTaskBaseDialog*>(widget); found && found->isVisible())
                return found;
        }
        return nullptr;
    }

    QStringList m_boxes;
};

OV_UI_TEST_MAIN(TestContourTraceStress)
#include "tst_contourtracestress.moc"
