/*
 * Checks that focus tracking is a single slot shared by all OvViewObject instances, and that a
 * plain digitizer takes mouse events without claiming it. The second case also follows the name
 * and type through assignment and copies an action. It all runs without a GUI application, so the
 * mouse events are built by hand and passed straight to the handlers.
 */
#include "OvViewDigitizeAction.h"
#include "OvViewDigitizer.h"
#include "OvViewDigitizerMgr.h"

#include <QMouseEvent>
#include <QtTest>

class OvTypedDigitizer : public OvViewDigitizer
{
public:
    OvTypedDigitizer() { m_nDigitizeType = 7; }
};

class TestDigitizers : public QObject
{
    Q_OBJECT

private slots:
    void focusTracking()
    {
        OvViewObject a;
        OvViewObject b;
        QVERIFY(!a.IsViewFocusTracking());
        a.SetViewFocusTracking(true);
        QVERIFY(a.IsViewFocusTracking());
        // The tracker is one static pointer, so setting b displaces a without any call on a.
        b.SetViewFocusTracking(true);
        QVERIFY(b.IsViewFocusTracking());
        QVERIFY(!a.IsViewFocusTracking());
        // Clearing from any object leaves no tracker.
        a.SetViewFocusTracking(false);
        QVERIFY(!b.IsViewFocusTracking());
        QCOMPARE(OvViewObject::m_pMouseTrackingObject, nullptr);
    }

    void baseDigitizer()
    {
        OvViewDigitizer digitizer;
        QCOMPARE(digitizer.GetDigitizeType(), 0u);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The first argument is null, so the base handlers have to work without it.
        digitizer.mousePressEvent(nullptr, &press);
        digitizer.mouseReleaseEvent(nullptr, &press);
        QVERIFY(!digitizer.IsViewFocusTracking());
        QCOMPARE(QString::fromLatin1(digitizer.GetRuntimeClass()->m_lpszClassName), QStringLiteral("OvViewDigitizer"));
        QCOMPARE(QString::fromLatin1(OvViewDigitizer::GetThisClass()->m_pBaseClass->m_lpszClassName),
                 QStringLiteral("OvViewObject"));

        OvTypedDigitizer typed;
        typed.SetName(QStringLiteral("named"));
        // Slicing copies only the base part, which is where both the name and the type 7 are held.
        digitizer = typed;
        QCOMPARE(digitizer.GetName(), QStringLiteral("named"));
        QCOMPARE(digitizer.GetDigitizeType(), 7u);

        OvViewDigitizeAction action(&digitizer);
        OvViewDigitizeAction other = action;
        QCOMPARE(other.GetDigitizer(), &digitizer);
    }
};

QTEST_GUILESS_MAIN(TestDigitizers)
#include "tst_digitizers.moc"
