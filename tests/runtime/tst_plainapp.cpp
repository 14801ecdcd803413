#include "OvMessageRoute.h"

#include <QtTest>

// An application that is not an OvMsgRouteApplication carries no route.
class TestPlainApp : public QObject
{
    Q_OBJECT

private slots:
    void noRoute()
    {
        QVERIFY(QCoreApplication::instance());
        QVERIFY(!GetMessageRoute());
        QVERIFY(!GetThreadsManager());
    }
};

QTEST_MAIN(TestPlainApp)
#include "tst_plainapp.moc"
