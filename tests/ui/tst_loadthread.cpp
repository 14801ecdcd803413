/*
 * Checks how OvDataLoadThread brings objects made in a worker into the project and tree, and when
 * it deletes itself. A test thread makes folders in run() and hands them over; the GUI thread then
 * has to run its event loop before items appear and the thread object goes. Other cases slow the
 * worker's last steps to catch a deletion that comes too early, and stop a run so that nothing
 * arrives. Results kept inside a thread must be copied before the event loop runs.
 */
#include "OvUiTestFixture.h"

#include "OvDataLoadThread.h"
#include "OvFolderObject.h"
#include "OvProject.h"
#include "OvThreadsManager.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// Makes folders in the worker thread and hands them over; the second one under the first.
class FolderThread : public OvDataLoadThread
{
public:
    explicit FolderThread(bool stopFirst = false) : m_bStopFirst(stopFirst) {}

    QList<qint64> ids;
    QList<QThread*> madeIn;

protected:
    void run() override
    {
        // Asked from inside the run, so it is in force before the first hand-over whatever the
        // timing; before start() it would have no effect.
        if (m_bStopFirst)
            requestInterruption();
        OvFolderObject* parent = nullptr;
        for (const char* name : {"First", "Second", "Third"}) {
            auto* folder = new OvFolderObject;
            folder->SetID(OvObject::CreateUniqueID());
            folder->SetName(QString::fromLatin1(name));
            // The ID and thread are noted before the hand-over, after which the folder belongs to
            // the GUI thread.
            ids << folder->GetID();
            madeIn << folder->thread();
            if (!parent) {
                HandOverCreatedObject(folder);
                // Later used only as the parent argument for the second folder; the worker does
                // not touch the object again.
                parent = folder;
            } else if (ids.size() == 2) {
                HandOverSubCreatedObject(folder, parent);
            } else {
                HandOverCreatedObject(folder);
            }
        }
        // A null object announces an update without marking the project modified.
        emit sigUpdateObjectData(nullptr);
    }

private:
    bool m_bStopFirst;
};

// What a thread's destructor saw: whether the worker had already left its finishing.
struct WindDown
{
    // Atomic because the worker sets it while another thread's destructor may read it.
    std::atomic<bool> left{false};
    // Stays -1 until the destructor runs, then becomes 0 if it came too early or 1 if the worker
    // had finished.
    int leftAtDestruction = -1;
};

class WindingDownThread : public OvDataLoadThread
{
public:
    WindingDownThread(WindDown* record, unsigned long windDownMs) : m_record(record)
    {
        // Runs in the worker, inside QThread's finishing, after finished() has been posted on.
        connect(
            this, &QThread::finished, this,
            [record, windDownMs] {
                // Widens the gap between finished() and the worker's real end. The direct
                // connection is what makes the worker sleep here; a queued one would hold up the
                // GUI thread instead.
                QThread::msleep(windDownMs);
                record->left = true;
            },
            Qt::DirectConnection);
    }
    // Runs before the base destructor, so any waiting done there cannot hide an early deletion.
    ~WindingDownThread() override { m_record->leftAtDestruction = m_record->left ? 1 : 0; }

protected:
    void run() override {}

private:
    WindDown* m_record;
};

} // namespace

class TestLoadThread : public QObject
{
    Q_OBJECT

private slots:
    // The self-deletion on finished() must not tear the object down while the worker is
    // still inside it; many short runs, and one whose ending is slow.
    void deletesItselfOnlyOnceTheWorkerHasLeft()
    {
        WindDown once;
        QPointer<WindingDownThread> slow = new WindingDownThread(&once, 300);
        slow->start();
        QTRY_VERIFY_WITH_TIMEOUT(slow.isNull(), 10000);
        QCOMPARE(once.leftAtDestruction, 1);

        OvThreadsManager* threads = GetThreadsManager();
        QVERIFY(threads);
        // Sized once and never grown, since each thread keeps a pointer to its element.
        std::vector<WindDown> records(200);
        for (WindDown& record : records)
            (new WindingDownThread(&record, 20))->start();
        // These threads are not followed one by one; the manager's count back at 0 stands for all
        // 200. A destructor that had not run would leave -1 and fail the next check.
        QTRY_COMPARE_WITH_TIMEOUT(threads->GetCurThreadCount(), 0u, 30000);
        QVERIFY(std::all_of(records.begin(), records.end(),
                            [](const WindDown& record) { return record.leftAtDestruction == 1; }));
    }

    void objectsBecomeItemsInTheGuiThread()
    {
        OvUiTestProject project;
        OvTestTree tree(1, true);
        QSignalSpy erased(GetThreadsManager(), &OvThreadsManager::sigEraseThread);
        QPointer<FolderThread> thread = new FolderThread;
        thread->start();
        // Blocks without running the event loop, so the thread has not yet deleted itself and its
        // lists can still be read.
        thread->wait();
        const QList<qint64> expected = thread->ids;
        QCOMPARE(thread->madeIn.size(), 3);
        QVERIFY(thread->madeIn[0] != QThread::currentThread());
        // The thread deletes itself once its run has finished.
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(erased.size(), 1);
        // Three folders give two top-level items, because Second hangs under First.
        QCOMPARE(tree.topLevelItemCount(), 2);
        QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("First"));
        QCOMPARE(tree.topLevelItem(0)->text(1), QStringLiteral("OvFolderObject"));
        QCOMPARE(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("Second"));
        QCOMPARE(tree.topLevelItem(1)->text(0), QStringLiteral("Third"));
        for (qint64 id : expected) {
            OvDataObject* object = GetProject()->FindDataObj(id);
            QVERIFY(object);
            // Moved to the GUI thread before the hand-over.
            QCOMPARE(object->thread(), QThread::currentThread());
        }
    }

    void stoppedRunHandsOverNothing()
    {
        OvUiTestProject project;
        OvTestTree tree(1, true);
        QPointer<FolderThread> thread = new FolderThread(true);
        thread->start();
        thread->wait();
        // A stopped run still makes all three folders, so there are three IDs to look for.
        const QList<qint64> ids = thread->ids;
        QTRY_VERIFY(thread.isNull());
        QCOMPARE(tree.topLevelItemCount(), 0);
        for (qint64 id : ids)
            QVERIFY(!GetProject()->FindDataObj(id));
    }

    void updateOfObjectMarksModified()
    {
        OvUiTestProject project;
        auto* route = dynamic_cast<OvDataMsgRoute*>(GetMessageRoute());
        route->SetModifiedFlag(false);
        struct Notifier : OvDataLoadThread
        {
            void run() override {}
            // The thread is never started: the signal comes from the calling thread and its effect
            // is checked at once, with no event loop between.
            void announce(OvDataObject* object) { emit sigUpdateObjectData(object); }
        } notifier;
        notifier.announce(nullptr);
        QVERIFY(!route->IsModified());
        OvFolderObject folder;
        notifier.announce(&folder);
        QVERIFY(route->IsModified());
        route->SetModifiedFlag(false);
    }
};

OV_UI_TEST_MAIN(TestLoadThread)
#include "tst_loadthread.moc"
