#include "OrveApplication.h"
#include "OrveMessageRoute.h"
#include "OrveViewsManager.h"
#include "OrveMdiWinsManager.h"
#include "OrveMainWindow.h"
#include "OvThread.h"
#include "OvThreadsManager.h"

#include <QPointer>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {
// Once asked to stop, takes a while to wind down, as a gridding in its last node does.
class SlowToEndTask : public OvThread
{
public:
    explicit SlowToEndTask(std::shared_ptr<std::atomic<bool>> ended) : m_ended(std::move(ended)) {}

protected:
    void run() override
    {
        while (!isInterruptionRequested())
            msleep(2);
        msleep(300);
        *m_ended = true;
    }

private:
    std::shared_ptr<std::atomic<bool>> m_ended;
};
} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void routeCreatedOnFirstUse()
    {
        auto* app = static_cast<OrveApplication*>(QCoreApplication::instance());
        OvMessageRoute* first = app->GetMsgRoute();
        QVERIFY(first);
        QCOMPARE(app->GetMsgRoute(), first);
        QCOMPARE(GetMessageRoute(), first);
        QVERIFY(dynamic_cast<OrveMessageRoute*>(first));
        auto* route = static_cast<OrveMessageRoute*>(first);
        QVERIFY(route->GetThreadsManager());
        QCOMPARE(route->GetThreadsManager(), route->GetThreadsManager());
        QVERIFY(dynamic_cast<OrveViewsManager*>(route->GetViewsManager()));
        QVERIFY(dynamic_cast<OrveMdiWinsManager*>(GetMdiWindowsManager()));
    }

    void saveProjectAsWritesNothing()
    {
        auto* route = dynamic_cast<OrveMessageRoute*>(GetMessageRoute());
        QVERIFY(!route->SaveProjectAs());
    }

    // The program's exit, as the launcher runs it: closing the main window unloads the project
    // and ends the event loop, and every task still running is asked to stop and waited for
    // before the loop returns, so none is left in a library's code as the libraries unload.
    // (Last: it ends the application's event loop.)
    void exitWaitsForItsTasks()
    {
        QPointer<OrveMainWindow> window = new OrveMainWindow(QMap<QString, QSize>(), nullptr, Qt::WindowFlags());
        window->show();
        const auto ended = std::make_shared<std::atomic<bool>>(false);
        auto* task = new SlowToEndTask(ended);
        task->start();
        QTimer::singleShot(50, window.data(), [&window] { window->close(); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(*ended);
        QCOMPARE(GetThreadsManager()->GetCurThreadCount(), 0u);
        delete window.data();
    }
};

int main(int argc, char** argv)
{
    OrveApplication app(argc, argv);
    TestApplication test;
    const int result = QTest::qExec(&test, argc, argv);
    // The application leaves its route alive by design; the test frees it.
    delete app.GetMsgRoute();
    return result;
}
#include "tst_application.moc"
