/*
 * Checks the events log: the text for each entry type, the path of an entry to its listeners, and
 * the separate debug channel. Ordinary entries need a current project and are gathered by the test
 * fixture, while debug entries go to a replaceable handler that needs no project.
 */
#include "OvDataTestFixture.h"
#include "OvEventsLog.h"
#include "OvEventsLogManager.h"
#include "OvProject.h"

#include <QSignalSpy>
#include <QtTest>

class TestEventsLog : public QObject
{
    Q_OBJECT

private slots:
    void typeTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QStringLiteral("None");
        QTest::newRow("1") << 1 << QStringLiteral("Information");
        QTest::newRow("2") << 2 << QStringLiteral("Warning");
        QTest::newRow("3") << 3 << QStringLiteral("Critical");
        QTest::newRow("4") << 4 << QStringLiteral("Question");
        // A number outside the listed types gives an empty text instead of a wrong one.
        QTest::newRow("7") << 7 << QString();
    }

    void typeTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        OvEventsLog entry(static_cast<OvEventsLog::EEventsLogType>(type), QStringLiteral("x"));
        QCOMPARE(entry.GetTypeString(), text);
    }

    // No fixture is created here, so there is no manager to post to; the last call just has to
    // return without harm.
    void withoutProjectNothingIsPosted()
    {
        QVERIFY(!GetProject());
        QVERIFY(!GetEventsLogManager());
        OutputEventsLog(OvEventsLog::eWarning, QStringLiteral("lost"));
    }

    void entriesReachListeners()
    {
        OvTestProject fixture;
        OutputEventsLog(OvEventsLog::eWarning, QStringLiteral("first"));
        OutputEventsLog(OvEventsLog::eCritical, QStringLiteral("second"));
        QCOMPARE(fixture.logs.size(), 2);
        QCOMPARE(fixture.logs[0].type, int(OvEventsLog::eWarning));
        QCOMPARE(fixture.logs[1].text, QStringLiteral("second"));

        // Entries posted from a worker thread arrive in the listener's thread, in order, with times.
        QThread* worker = QThread::create([] {
            for (int i = 0; i < 3; ++i)
                OutputEventsLog(OvEventsLog::eInformation, QStringLiteral("from worker %1").arg(i));
        });
        worker->start();
        worker->wait();
        delete worker;
        // Entries from the worker are delivered through this thread's event loop, so the check
        // keeps processing events until all five are there or it times out.
        QTRY_COMPARE(fixture.logs.size(), 5);
        for (int i = 2; i < 5; ++i) {
            // The first two entries came from this thread, so index 2 holds "from worker 0".
            QCOMPARE(fixture.logs[i].text, QStringLiteral("from worker %1").arg(i - 2));
            QVERIFY(fixture.logs[i].inGuiThread);
            QVERIFY(fixture.logs[i - 1].time <= fixture.logs[i].time);
        }
    }

    void debugLogGoesToHandler()
    {
        QStringList seen;
        auto previous = SetDebugEventsLogHandler(
            [&](OvEventsLog::EEventsLogType, const QString& text) { seen.append(text); });
        OutputDebugEventsLog(OvEventsLog::eCritical, QStringLiteral("diagnostic"));
        // The handler captures a local list by reference, so it must be replaced before this
        // function returns. The entry posted next must not reach the list.
        SetDebugEventsLogHandler(previous);
        OutputDebugEventsLog(OvEventsLog::eCritical, QStringLiteral("dropped"));
        QCOMPARE(seen, QStringList{QStringLiteral("diagnostic")});
    }
};

OV_DATA_TEST_MAIN(TestEventsLog)
#include "tst_eventslog.moc"
