/*
 * Checks the digitizer manager, which keeps a list of digitizers, passes mouse and key events to
 * the front one and deletes those that drop out. The digitizers and the creator defined here write
 * their events and their destruction into one shared log, so a test can read off who was called or
 * deleted, and in which order. Because that log outlives a single test, it is cleared before each
 * run. Events go straight to the manager with a null bridge, so no view is needed.
 */
#include "OvGlDigitizeAction.h"
#include "OvGlDigitizerCreator.h"
#include "OvGlDigitizerMgr.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QtTest>

namespace {

// Digitizers that log their events and their deletion by name.
QStringList& eventLog()
{
    static QStringList log;
    return log;
}

class OvLogDigitizer : public OvGlDigitizer
{
public:
    explicit OvLogDigitizer(const QString& name) { SetName(name); }
    ~OvLogDigitizer() override { eventLog() << QStringLiteral("~") + GetName(); }
    void mousePressEvent(OvViewsBridge*, QMouseEvent*) override
    {
        eventLog() << GetName() + QStringLiteral(":press");
        // Tracking is set by the digitizer; the manager's IsViewFocusTrack() has to report it from
        // press until release.
        SetViewFocusTracking(true);
    }
    void mouseReleaseEvent(OvViewsBridge*, QMouseEvent*) override
    {
        eventLog() << GetName() + QStringLiteral(":release");
        SetViewFocusTracking(false);
    }
    void keyPressEvent(OvViewsBridge*, QKeyEvent*) override { eventLog() << GetName() + QStringLiteral(":key"); }
};

class OvLogCreator : public OvGlDigitizerCreator
{
public:
    ~OvLogCreator() override { eventLog() << QStringLiteral("~creator"); }
    // Only ID 2 is known. The new digitizer goes to the caller; another ID gives nullptr.
    OvGlDigitizer* CreateDigitizer(quint64 id) override
    {
        return id == 2 ? new OvLogDigitizer(QStringLiteral("pick")) : nullptr;
    }
};

QString names(const OvGlDigitizerMgr& manager)
{
    QStringList list;
    for (OvGlDigitizer* d : manager.GetDigitizers())
        list << d->GetName();
    return list.join(',');
}

} // namespace

class TestGlDigitizers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row too, which drops the deletions logged when the
    // previous row's manager went away.
    void init() { eventLog().clear(); }

    // Each row starts from the list d3,d2,d1 and makes one call.
    void listRules_data()
    {
        QTest::addColumn<QString>("digitizer"); // a listed name, "new" or "null"
        QTest::addColumn<bool>("exclusive");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("deleted");

        QTest::newRow("new, shared") << "new" << false << "new,d3,d2,d1" << "";
        QTest::newRow("listed moves to front") << "d1" << false << "d1,d3,d2" << "";
        QTest::newRow("new, exclusive") << "new" << true << "new" << "~d3,~d2,~d1";
        // Exclusive removes the others, front first, and must spare the digitizer being set, even
        // though it was already in the list.
        QTest::newRow("listed, exclusive, survives") << "d2" << true << "d2" << "~d3,~d1";
        QTest::newRow("null clears") << "null" << false << "" << "~d3,~d2,~d1";
    }

    void listRules()
    {
        QFETCH(QString, digitizer);
        QFETCH(bool, exclusive);
        QFETCH(QString, list);
        QFETCH(QString, deleted);

        OvGlDigitizerMgr manager;
        QMap<QString, OvGlDigitizer*> made;
        // Each new digitizer goes to the front, so setting d1, d2, d3 yields d3,d2,d1. The manager
        // owns them; the pointers in made may dangle after the tested call.
        for (const QString& name : {QStringLiteral("d1"), QStringLiteral("d2"), QStringLiteral("d3")}) {
            made[name] = new OvLogDigitizer(name);
            QVERIFY(manager.SetDigitizer(made[name], false));
        }
        QCOMPARE(names(manager), QStringLiteral("d3,d2,d1"));
        OvGlDigitizer* argument = nullptr;
        if (digitizer == QLatin1String("new"))
            argument = new OvLogDigitizer(QStringLiteral("new"));
        else if (digitizer != QLatin1String("null"))
            argument = made[digitizer];
        QVERIFY(manager.SetDigitizer(argument, exclusive));
        QCOMPARE(names(manager), list);
        QCOMPARE(eventLog().join(','), deleted);

        // The current digitizer receives the events; it still works after the call.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        eventLog().clear();
        manager.keyPressEvent(nullptr, &key);
        // section(',', 0, 0) takes the first listed name. With an empty list the event goes
        // nowhere and the log stays empty.
        QCOMPARE(eventLog().join(','), list.isEmpty() ? QString() : list.section(',', 0, 0) + QStringLiteral(":key"));
    }

    void keepsAtMostSix()
    {
        OvGlDigitizerMgr manager;
        // The seventh digitizer exceeds the limit of six, so the one at the back, d1, is removed
        // and deleted.
        for (int i = 1; i <= 7; ++i)
            manager.SetDigitizer(new OvLogDigitizer(QStringLiteral("d%1").arg(i)), false);
        QCOMPARE(names(manager), QStringLiteral("d7,d6,d5,d4,d3,d2"));
        QCOMPARE(eventLog(), QStringList{QStringLiteral("~d1")});
    }

    void defaultDigitizerAndTracking()
    {
        OvGlDigitizerMgr manager;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 4), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        manager.mousePressEvent(nullptr, &press);
        QVERIFY(eventLog().isEmpty());
        QVERIFY(!manager.IsViewFocusTrack());

        manager.SetDigitizer(new OvLogDigitizer(QStringLiteral("rotate")), true);
        manager.mousePressEvent(nullptr, &press);
        QVERIFY(manager.IsViewFocusTrack());
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 4), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        manager.mouseReleaseEvent(nullptr, &release);
        QVERIFY(!manager.IsViewFocusTrack());
        QCOMPARE(eventLog(), (QStringList{QStringLiteral("rotate:press"), QStringLiteral("rotate:release")}));
    }

    void byIdThroughCreator()
    {
        OvGlDigitizerMgr manager;
        manager.SetDigitizer(new OvLogDigitizer(QStringLiteral("old")), false);
        // No creator: false and nothing changes.
        QVERIFY(!manager.SetDigitizer(quint64(2), true));
        QCOMPARE(names(manager), QStringLiteral("old"));

        manager.SetDigitizerCreator(new OvLogCreator);
        QVERIFY(manager.SetDigitizer(quint64(2), true));
        QCOMPARE(names(manager), QStringLiteral("pick"));
        // An unknown id makes nothing, which clears the list.
        QVERIFY(manager.SetDigitizer(quint64(99), false));
        // CreateDigitizer(99) returns nullptr, and that acts like setting a null digitizer: the
        // list is emptied even though exclusive is false.
        QCOMPARE(names(manager), QString());
        eventLog().clear();
        // Setting a second creator deletes the first; a single entry in the log shows that the new
        // one is still alive.
        manager.SetDigitizerCreator(new OvLogCreator);
        QCOMPARE(eventLog(), QStringList{QStringLiteral("~creator")});
    }

    void actionAndClass()
    {
        OvGlDigitizer digitizer;
        OvGlDigitizeAction action(&digitizer);
        // The digitizer lives on the stack, so an action and its copy may only point to it, not
        // delete it.
        OvGlDigitizeAction copy = action;
        QCOMPARE(copy.GetGlDigitizer(), &digitizer);
        QCOMPARE(static_cast<OvViewDigitizer*>(copy.GetDigitizer()), static_cast<OvViewDigitizer*>(&digitizer));
        QCOMPARE(QString::fromLatin1(OvGlDigitizer::GetThisClass()->m_pBaseClass->m_lpszClassName),
                 QStringLiteral("OvViewDigitizer"));
    }
};

QTEST_GUILESS_MAIN(TestGlDigitizers)
#include "tst_gldigitizers.moc"
