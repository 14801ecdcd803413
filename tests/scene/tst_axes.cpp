/*
 * Checks the tick calculation of the axes builder and the state of a new builder, without a GUI or
 * GL context. Each data row gives a range and a wanted number of intervals, then the expected
 * result, first tick, spacing and tick count.
 */
#include "OvGlAxesBuilder.h"

#include <QtTest>

#include <cfloat>

class TestAxes : public QObject
{
    Q_OBJECT

private slots:
    void calculateLevel_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<bool>("result");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("interval");
        QTest::addColumn<qint64>("n");

        QTest::newRow("0..100") << 0.0 << 100.0 << qint64(10) << true << 0.0 << 10.0 << qint64(11);
        QTest::newRow("0.37..9.6") << 0.37 << 9.6 << qint64(10) << true << 1.2 << 0.9 << qint64(10);
        // The raw step 8.7 becomes 8.5; ten steps from -37 reach 48 and another would pass 50,
        // hence 11 ticks.
        QTest::newRow("-37..50") << -37.0 << 50.0 << qint64(10) << true << -37.0 << 8.5 << qint64(11);
        // The raw step 97.47 becomes 95, and the ticks run from 105 to 960.
        QTest::newRow("12.3..987") << 12.3 << 987.0 << qint64(10) << true << 105.0 << 95.0 << qint64(10);
        // Rounding may also go up: 0.137 becomes 0.15, and ten ticks end at 1.35.
        QTest::newRow("0..1.37") << 0.0 << 1.37 << qint64(10) << true << 0.0 << 0.15 << qint64(10);
        QTest::newRow("empty range") << 5.0 << 5.0 << qint64(10) << false << 0.0 << 0.0 << qint64(0);
        QTest::newRow("no intervals") << 0.0 << 1.0 << qint64(0) << false << 0.0 << 0.0 << qint64(0);
        // Below the precision of the minimum: no ticks instead of a loop that never ends.
        QTest::newRow("below ulp") << 1e17 << 1e17 + 16 << qint64(10) << false << 0.0 << 0.0 << qint64(0);
        // Doubles near 1e30 lie about 1.4e14 apart, so a step of 1e19 still moves the tick.
        QTest::newRow("far from zero") << 1e30 << 1e30 + 1.05e20 << qint64(10) << true << 1e30 << 1e19 << qint64(11);
        // The width max - min overflows to infinity, so no finite spacing exists.
        QTest::newRow("whole double range") << -DBL_MAX << DBL_MAX << qint64(10) << false << 0.0 << 0.0 << qint64(0);
        QTest::newRow("not a number") << qQNaN() << 1.0 << qint64(10) << false << 0.0 << 0.0 << qint64(0);
    }

    void calculateLevel()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(qint64, count);
        QFETCH(bool, result);
        QFETCH(double, first);
        QFETCH(double, interval);
        QFETCH(qint64, n);

        // The refused rows expect zeros, so these start values show that the outputs are written
        // even on failure.
        double f = -1, i = -1;
        qint64 k = -1;
        QCOMPARE(OvGlAxesBuilder::CalculateLevel(min, max, count, f, i, k), result);
        // The tolerance is absolute for expected values up to 1 and relative above that.
        QVERIFY2(qAbs(f - first) <= 1e-9 * qMax(1.0, qAbs(first)), qPrintable(QString::number(f, 'g', 17)));
        QVERIFY2(qAbs(i - interval) <= 1e-9 * qMax(1.0, qAbs(interval)), qPrintable(QString::number(i, 'g', 17)));
        QCOMPARE(k, n);
    }

    void freshBuilder()
    {
        OvGlAxesBuilder axes;
        QCOMPARE(axes.GetAxes(), 0u);
        QCOMPARE(axes.GetBoundaryBox(), 0u);
        QCOMPARE(axes.GetXLabel(), std::string("X"));
        QCOMPARE(axes.GetYLabel(), std::string("Y"));
        QCOMPARE(axes.GetZLabel(), std::string("Z"));
        QCOMPARE(axes.GetBoxColor(), quint64(0x00FF00));
        QCOMPARE(axes.GetCharacterCount(123456789.0), qint64(6));
        QVERIFY(!axes.GetGlSceneObjectsMgr());

        OvGlAxesBuilder other;
        other.SetLabels("E", "N", "Depth");
        axes = other;
        QCOMPARE(axes.GetZLabel(), std::string("Depth"));
    }
};

QTEST_GUILESS_MAIN(TestAxes)
#include "tst_axes.moc"
