#include "OrveApplication.h"
#include "OrveMessageRoute.h"
#include "OrveViewsManager.h"
#include "OrveMdiWinsManager.h"

#include <QtTest>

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
