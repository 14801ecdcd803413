#include "OvDataTestFixture.h"
#include "OvEstInverseDistance.h"
#include "OvEstMinCurvature.h"
#include "OvEstMovingAverage.h"
#include "OvEstNearestNeighbor.h"
#include "OvGriddingTestSupport.h"

#include <QtTest>

using namespace OvGriddingTest;

namespace {
// An estimator over the points with every sample in its search.
template <class Est, class Param>
struct Fixture
{
    OvEstimatorSamples list;
    Est estimator;
    Param* param = nullptr;

    explicit Fixture(const std::vector<Ov3DPoint>& points, double tolerance = 0.001)
        : list(samples(points))
    {
        auto p = gridParam<Param>(-10, 10, -10, 10, 21, 21);
        useAllSamples(*p, points.size());
        p->samePointTolerance = tolerance;
        param = p.get();
        estimator.SetParameter(std::move(p));
        estimator.SetSampleList(&list);
    }
};
} // namespace

class TestSimpleEstimators : public QObject
{
    Q_OBJECT

private slots:
    void inverseDistance_data()
    {
        QTest::addColumn<double>("power");
        QTest::addColumn<double>("smoothing");
        QTest::addColumn<double>("expected");
        // z 10 at distance 1, z 40 at distance 2.
        QTest::newRow("power 2") << 2.0 << 0.0 << 16.0;
        QTest::newRow("power 0: plain mean") << 0.0 << 0.0 << 25.0;
        QTest::newRow("power 1") << 1.0 << 0.0 << (10 + 40 / 2.0) / 1.5;
        QTest::newRow("smoothing 1") << 2.0 << 1.0 << (10 / 2.0 + 40 / 5.0) / (1 / 2.0 + 1 / 5.0);
    }
    void inverseDistance()
    {
        QFETCH(double, power);
        QFETCH(double, smoothing);
        QFETCH(double, expected);
        Fixture<OvEstInverseDistance, OvEstInverseDistanceParam> f({{1, 0, 10}, {0, -2, 40}});
        f.param->power = power;
        f.param->smoothing = smoothing;
        QCOMPARE(f.estimator.Estimate(0, 0), expected);
    }

    // With every sample, inverse distance equals the textbook sum over all of them.
    void inverseDistanceAllSamples()
    {
        const std::vector<Ov3DPoint> points = randomPoints(300, 21, -10, 10, -10, 10);
        Fixture<OvEstInverseDistance, OvEstInverseDistanceParam> f(points);
        f.param->power = 3;
        for (double x : {-9.5, -2.25, 0.0, 4.75, 12.0}) {
            for (double y : {-11.0, -3.5, 1.25, 8.0}) {
                double num = 0, den = 0;
                for (const Ov3DPoint& p : points) {
                    const double w = 1.0 / std::pow(std::hypot(p.x - x, p.y - y), 3.0);
                    num += w * p.z;
                    den += w;
                }
                QVERIFY(std::fabs(f.estimator.Estimate(x, y) - num / den) < 1e-9);
            }
        }
    }

    void inverseDistanceNearSample()
    {
        Fixture<OvEstInverseDistance, OvEstInverseDistanceParam> f({{0.03, 0, 10}, {5, 0, 40}, {-5, 0, 40}});
        // w = d^2 = 0.0009 < tolerance 0.001: the sample's own z.
        QCOMPARE(f.estimator.Estimate(0, 0), 10.0);
        Fixture<OvEstInverseDistance, OvEstInverseDistanceParam> g({{0.04, 0, 10}, {5, 0, 40}, {-5, 0, 40}});
        QVERIFY(g.estimator.Estimate(0, 0) > 10.0);
    }

    // The anisotropy stretches distances across its angle: a sample across counts less.
    void inverseDistanceAnisotropy()
    {
        Fixture<OvEstInverseDistance, OvEstInverseDistanceParam> f({{2, 0, 0}, {0, 2, 30}});
        f.param->anisotropyRatio = 0.5;
        f.estimator.SetParameter(f.param->Clone());
        // Distances 2 along and 4 across: weights 1/4 and 1/16.
        QCOMPARE(f.estimator.Estimate(0, 0), (30 / 16.0) / (1 / 4.0 + 1 / 16.0));
    }

    void movingAverageAndNearest()
    {
        Fixture<OvEstMovingAverage, OvEstMovingAverageParam> mean({{1, 1, 1}, {2, 2, 2}, {-3, 1, 6}});
        QCOMPARE(mean.estimator.Estimate(0, 0), 1 / 3.0 + 2 / 3.0 + 6 / 3.0);
        QCOMPARE(mean.estimator.Estimate(2, 2), 2.0);
        Fixture<OvEstNearestNeighbor, OvEstNearestNeighborParam> near({{3, 0, 5}, {0, 3, 7}, {4, 4, 9}});
        // The search lists the equally near pair in sample order; the first listed wins.
        QCOMPARE(near.estimator.Estimate(0, 0), 5.0);
        QCOMPARE(near.estimator.Estimate(4, 3.5), 9.0);
    }

    void minimumBlanks()
    {
        Fixture<OvEstMovingAverage, OvEstMovingAverageParam> f({{1, 1, 1}, {2, 2, 2}});
        f.param->targetInvalidValue = -1;
        f.param->minDataAll = 3;
        f.estimator.SetParameter(f.param->Clone());
        f.estimator.SetSampleList(&f.list);
        QCOMPARE(f.estimator.Estimate(0, 0), -1.0);
        // A sample on the node still answers.
        QCOMPARE(f.estimator.Estimate(1, 1), 1.0);
    }

    void minimumCurvatureIsBlank()
    {
        OvEstMinCurvature est;
        auto p = gridParam<OvEstMinCurvatureParam>(0, 1, 0, 1, 2, 2);
        p->targetInvalidValue = 123;
        est.SetParameter(std::move(p));
        OvEstimatorSamples list = samples({{0, 0, 1}});
        est.SetSampleList(&list);
        QCOMPARE(est.Estimate(0, 0), 123.0);
    }
};

OV_DATA_TEST_MAIN(TestSimpleEstimators)
#include "tst_simpleestimators.moc"
