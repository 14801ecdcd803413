/*
 * Checks the numbers that OvEstDataMetrics yields for each metric code, along two paths. Value
 * statistics hand a point vector straight to MetricOf, while location statistics set the code in
 * the parameter and go through Estimate with a sample list. Both take codes and expected results
 * from the rows of a data function, and each run builds a fresh estimator. A last test covers one
 * sample on the node and empty input.
 */
#include "OvDataTestFixture.h"
#include "OvEstDataMetrics.h"
#include "OvGriddingTestSupport.h"

#include <QtTest>

using namespace OvGriddingTest;

class TestDataMetrics : public QObject
{
    Q_OBJECT

private slots:
    void metrics_data()
    {
        QTest::addColumn<QVector<double>>("zs");
        QTest::addColumn<int>("metric");
        QTest::addColumn<double>("expected");
        const QVector<double> four{1, 3, 7, 9};
        QTest::newRow("minimum") << four << 1 << 1.0;
        // Quartiles are samples themselves, not interpolated. The expected values fit the
        // zero-based positions n/4 and 3n/4 rounded down: 1 and 3 of four samples give 3 and 9, 0
        // and 2 of three give 2 and 9.
        QTest::newRow("lower quartile") << four << 2 << 3.0;
        QTest::newRow("median") << four << 3 << 5.0;
        QTest::newRow("upper quartile") << four << 4 << 9.0;
        QTest::newRow("maximum") << four << 5 << 9.0;
        QTest::newRow("range") << four << 6 << 8.0;
        QTest::newRow("midrange") << four << 7 << 5.0;
        QTest::newRow("interquartile range") << four << 8 << 6.0;
        QTest::newRow("mean") << four << 9 << 5.0;
        // Divides by n, not n - 1: the squared deviations from the mean 5 are 16, 4, 4 and 16, and
        // 40 / 4 = 10.
        QTest::newRow("variance") << four << 10 << 10.0;
        QTest::newRow("standard deviation") << four << 11 << std::sqrt(10.0);
        QTest::newRow("sum") << four << 13 << 20.0;
        // Distances from the median 5 are 4, 2, 2 and 4; their median is (2 + 4) / 2 = 3.
        QTest::newRow("median absolute deviation") << four << 14 << 3.0;
        QTest::newRow("rms") << four << 15 << std::sqrt((1 + 9 + 49 + 81) / 4.0);
        QTest::newRow("count") << four << 16 << 4.0;
        QTest::newRow("three: median") << QVector<double>{2, 4, 9} << 3 << 4.0;
        QTest::newRow("three: lower quartile") << QVector<double>{2, 4, 9} << 2 << 2.0;
        QTest::newRow("three: upper quartile") << QVector<double>{2, 4, 9} << 4 << 9.0;
        QTest::newRow("midrange of 2, 4, 9") << QVector<double>{2, 4, 9} << 7 << 5.5;
        // The mean here is 0, so deviation over mean has no value; the expected result is 0, not
        // the invalid value.
        QTest::newRow("cv of -1, 1") << QVector<double>{-1, 1} << 12 << 0.0;
        QTest::newRow("cv of 1, 3") << QVector<double>{1, 3} << 12 << 0.5;
        // A code with no metric gives the targetInvalidValue that metrics() sets to -1.
        QTest::newRow("unknown metric") << four << 23 << -1.0;
    }
    void metrics()
    {
        QFETCH(QVector<double>, zs);
        QFETCH(int, metric);
        QFETCH(double, expected);
        OvEstDataMetrics est;
        auto p = gridParam<OvEstDataMetricsParam>(0, 10, 0, 10, 11, 11);
        p->targetInvalidValue = -1;
        est.SetParameter(std::move(p));
        std::vector<Ov3DPoint> pts;
        for (int i = 0; i < zs.size(); ++i)
            pts.emplace_back(i, 1, zs[i]);
        QCOMPARE(est.MetricOf(metric, pts, 0, 0), expected);
    }

    // Location statistics of samples at distances 3, 4 and 5 from the node, one on it.
    void locationMetrics_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<double>("expected");
        QTest::newRow("count includes the node's sample") << 16 << 4.0;
        // The area is the circle out to the farthest sample, at distance 5.
        QTest::newRow("density") << 17 << 4.0 / (M_PI * 25);
        QTest::newRow("nearest") << 18 << 0.0;
        QTest::newRow("farthest") << 19 << 5.0;
        QTest::newRow("median distance") << 20 << 3.5;
        QTest::newRow("average distance") << 21 << 3.0;
        // Distance from the node to the samples' centroid, (0.75, -0.25).
        QTest::newRow("offset") << 22 << std::hypot(3 / 4.0, 4 / 4.0 - 5 / 4.0);
    }
    void locationMetrics()
    {
        QFETCH(int, metric);
        QFETCH(double, expected);
        OvEstimatorSamples list = samples({{3, 0, 9}, {0, 4, 1}, {0, -5, 4}, {0, 0, 2}});
        OvEstDataMetrics est;
        auto p = gridParam<OvEstDataMetricsParam>(-10, 10, -10, 10, 21, 21);
        useAllSamples(*p, 4);
        // Must come before SetParameter, which takes p over and leaves it null.
        p->metric = metric;
        est.SetParameter(std::move(p));
        est.SetSampleList(&list);
        // An absolute tolerance, because "nearest" expects 0, where a relative comparison has no
        // slack.
        QVERIFY(std::fabs(est.Estimate(0, 0) - expected) < 1e-12);
    }

    void densityOfOneSampleOnTheNode()
    {
        OvEstDataMetrics est;
        auto p = gridParam<OvEstDataMetricsParam>(0, 1, 0, 1, 2, 2);
        p->targetInvalidValue = -7;
        est.SetParameter(std::move(p));
        // The only sample is at distance 0, so the circle has no area to divide by.
        QCOMPARE(est.MetricOf(17, {{0, 0, 1}}, 0, 0), -7.0);
        // With no samples a count is still defined, as 0, but a mean is not.
        QCOMPARE(est.MetricOf(16, {}, 0, 0), 0.0);
        QCOMPARE(est.MetricOf(9, {}, 0, 0), -7.0);
    }
};

OV_DATA_TEST_MAIN(TestDataMetrics)
#include "tst_datametrics.moc"
