/*
 * Exercises thread registration, progress relay and shutdown. An OvThread registers with the
 * global manager when constructed, the manager relays its signals with the thread id added, and
 * deleting the thread removes it. The two shutdown tests move their threads to a private manager
 * instead, so that ending it leaves the global one alone. The thread classes poll for an
 * interruption request and store what they saw in shared atomics, which stay readable once the
 * threads are gone. A test that counts threads in the global manager needs the earlier ones to
 * leave it empty.
 */
#include "OvMessageRoute.h"
#include "OvMsgRouteApplication.h"
#include "OvThread.h"
#include "OvThreadsManager.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

class TestRoute : public OvMessageRoute
{
public:
    OvThreadsManager* GetThreadsManager() override
    {
        return threadsManager();
    }
    void UpdateAllView(void* sender, EUpdateMessage message, void* data) override
    {
        OvMessageRoute::UpdateAllView(sender, message, data);
        lastMessage = message;
    }
    // Lies outside the codes 0 to 14 that the test sends, so an undelivered message cannot pass
    // for a delivered one.
    int lastMessage = -1;
};

class TestApplication : public OvMsgRouteApplication
{
public:
    using OvMsgRouteApplication::OvMsgRouteApplication;
    // Deletes the route made by GetMsgRoute(); if nobody asked for one, the pointer is null and
    // the delete does nothing.
    ~TestApplication() override { delete m_pMessageRoute; }
    // Builds the route on the first request and returns the same object afterwards, which
    // routeFromApplication() checks.
    OvMessageRoute* GetMsgRoute() override
    {
        if (!m_pMessageRoute)
            m_pMessageRoute = new TestRoute;
        return m_pMessageRoute;
    }
};

// Reports progress once, then waits until asked to stop.
class WorkerThread : public OvThread
{
public:
    using OvThread::OvThread;
    // Shared, so that it can be read after the thread is deleted.
    std::shared_ptr<std::atomic<bool>> sawInterruption = std::make_shared<std::atomic<bool>>(false);

protected:
    void run() override
    {
        // Both signals leave from the worker thread, so the test polls for them instead of
        // checking straight after start().
        emit sigProcessPercent(40);
        emit sigProcessMessage(QStringLiteral("half way"));
        // Keeps the thread alive until a request arrives, so the flag below cannot become true in
        // a run that was never asked to stop.
        while (!isInterruptionRequested())
            msleep(5);
        *sawInterruption = true;
    }
};

// Once asked to stop, winds down until every one of its kind has been asked too (or 10 s pass),
// and notes how many had been asked when it ended.
class WindingDownThread : public OvThread
{
public:
    // All threads of a group share one counter, and kind is the size of that group.
    WindingDownThread(std::shared_ptr<std::atomic<int>> asked, int kind)
        : m_asked(std::move(asked)), m_kind(kind)
    {
    }
    // Stays -1 if run() never reaches its last line, for example when the thread is cut off.
    std::shared_ptr<std::atomic<int>> seenAtEnd = std::make_shared<std::atomic<int>>(-1);

protected:
    void run() override
    {
        while (!isInterruptionRequested())
            msleep(2);
        // Counts itself before waiting for the others. If a manager asked three threads one by one
        // and waited for each in between, the first would see 1, give up after its 10 s and store
        // 1 instead of 3.
        ++*m_asked;
        for (int waited = 0; *m_asked < m_kind && waited < 10000; waited += 2)
            msleep(2);
        *seenAtEnd = m_asked->load();
    }

private:
    std::shared_ptr<std::atomic<int>> m_asked;
    int m_kind;
};

} // namespace

class TestThreads : public QObject
{
    Q_OBJECT

private slots:
    void routeFromApplication()
    {
        OvMessageRoute* route = GetMessageRoute();
        QVERIFY(route);
        QCOMPARE(GetMessageRoute(), route);
        QVERIFY(GetThreadsManager());
        QCOMPARE(GetThreadsManager(), route->GetThreadsManager());
        // Null sender and data go with every code, so the base handler has to cope with both being
        // absent.
        for (int code = 0; code <= 14; ++code)
            route->UpdateAllView(nullptr, static_cast<EUpdateMessage>(code), nullptr);
        QCOMPARE(static_cast<TestRoute*>(route)->lastMessage, 14);
        QVERIFY(!OvMessageRoute::IsModifyingMessage(eUnloadProject));
        QVERIFY(OvMessageRoute::IsModifyingMessage(eRemoveDataObject));
        QVERIFY(OvMessageRoute::IsModifyingMessage(eReserved14));
    }

    void idsAndRegistration()
    {
        OvThreadsManager* manager = GetThreadsManager();
        // The spies must exist before the threads, because registration happens inside the
        // OvThread constructor.
        QSignalSpy added(manager, &OvThreadsManager::sigAddThread);
        QSignalSpy erased(manager, &OvThreadsManager::sigEraseThread);
        auto* a = new WorkerThread;
        auto* b = new WorkerThread;
        // Ids are handed out consecutively, so no other thread may be created between these two.
        QCOMPARE(b->GetThreadID(), a->GetThreadID() + 1);
        QCOMPARE(added.count(), 2);
        QCOMPARE(manager->FindThread(a->GetThreadID()), a);
        QCOMPARE(manager->GetCurThreadCount(), 2u);
        // Adding a registered thread again succeeds but announces nothing, so the count stays at
        // 2.
        QVERIFY(manager->AddThread(a));
        QCOMPARE(added.count(), 2);
        QVERIFY(!manager->AddThread(nullptr));
        // The cast picks the overload that takes an id; an unknown id returns false and emits no
        // signal.
        QVERIFY(!manager->EraseThread(qint64(-5)));
        QCOMPARE(erased.count(), 0);

        // Saved now because the object is gone by the time the erase signal is checked.
        const qint64 id = a->GetThreadID();
        delete a;
        QCOMPARE(erased.count(), 1);
        QCOMPARE(erased.at(0).at(0).toLongLong(), id);
        QVERIFY(!manager->FindThread(id));
        // Must unregister the thread before it returns: the next check runs without an event loop
        // in between.
        b->slotDeleteMe();
        QCOMPARE(erased.count(), 2);
        QCOMPARE(manager->GetCurThreadCount(), 0u);
        manager->TerminateAllThreads();
    }

    void relaysProgressWithThreadId()
    {
        OvThreadsManager* manager = GetThreadsManager();
        QSignalSpy percent(manager, &OvThreadsManager::sigProcessPercent);
        QSignalSpy message(manager, &OvThreadsManager::sigProcessMessage);
        QSignalSpy update(manager, &OvThreadsManager::sigUpdateThread);
        auto* worker = new WorkerThread;
        worker->SetThreadName(QStringLiteral("grid"));
        QCOMPARE(update.count(), 1);
        worker->start();
        QTRY_COMPARE(percent.count(), 1);
        QTRY_COMPARE(message.count(), 1);
        QCOMPARE(percent.at(0).at(0).toLongLong(), worker->GetThreadID());
        QCOMPARE(percent.at(0).at(1).toInt(), 40);
        // The worker emits only the number, so the text relayed with it is empty.
        QCOMPARE(percent.at(0).at(2).toString(), QString());
        QCOMPARE(message.at(0).at(1).toString(), QStringLiteral("half way"));

        // Cancelling asks the thread to stop; it stays registered until deleted.
        manager->SlotTerminateThread(worker->GetThreadID());
        // The worker polls every 5 ms, so it normally ends long before the limit; wait() returns
        // false if the time runs out.
        QVERIFY(worker->wait(5000));
        QVERIFY(*worker->sawInterruption);
        QCOMPARE(manager->FindThread(worker->GetThreadID()), worker);
        // The worker has already finished, yet it still has to be dropped from the registry.
        manager->TerminateAllThreads();
        QCOMPARE(manager->GetCurThreadCount(), 0u);
    }

    void destroyingManagerStopsRunningThreads()
    {
        auto manager = std::make_unique<OvThreadsManager>();
        WorkerThread* worker = new WorkerThread;
        // Register with this private manager as well as the route's one.
        GetThreadsManager()->EraseThread(worker);
        // From here the worker is registered with the private manager alone, so destroying that
        // manager is what has to stop it.
        manager->AddThread(worker);
        worker->start();
        QTRY_VERIFY(worker->isRunning());
        // Holds the flag independently of the worker, which must not be touched after reset().
        const std::shared_ptr<std::atomic<bool>> stopped = worker->sawInterruption;
        manager.reset();
        // Asked to stop and ended by itself, not cut off once the wait for it ran out.
        QVERIFY(*stopped);
    }

    void endingAsksEveryRunBeforeWaiting_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("the manager destroyed") << true;
        QTest::newRow("every thread ended, as at exit") << false;
    }

    // Ending the threads asks every run at once, then waits: runs that each take a while to wind
    // down do so side by side, not one after the other.
    void endingAsksEveryRunBeforeWaiting()
    {
        QFETCH(bool, destroyed);
        auto manager = std::make_unique<OvThreadsManager>();
        const auto asked = std::make_shared<std::atomic<int>>(0);
        std::vector<std::shared_ptr<std::atomic<int>>> seen;
        for (int i = 0; i < 3; ++i) {
            auto* thread = new WindingDownThread(asked, 3);
            GetThreadsManager()->EraseThread(thread);
            manager->AddThread(thread);
            // Taken before the threads are ended, since the thread pointers are not used after
            // that.
            seen.push_back(thread->seenAtEnd);
            thread->start();
        }
        if (destroyed)
            manager.reset();
        else
            manager->TerminateAllThreads();
        // Each thread must have seen all three requests before it ended; a smaller number means
        // that the manager waited for one before asking the next.
        for (const auto& atEnd : seen)
            QCOMPARE(atEnd->load(), 3);
    }
};

int main(int argc, char** argv)
{
    // The application has to exist before the tests run, as the global route lookup goes through
    // it.
    TestApplication app(argc, argv);
    TestThreads test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_threads.moc"
