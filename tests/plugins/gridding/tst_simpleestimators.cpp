/*
 * Checks point estimators, each computing one grid value from scattered samples, against results
 * worked by hand or summed by brute force. Most tests build a Fixture, which joins a sample list,
 * an estimator and its parameter, then adjust the parameter and compare Estimate at chosen
 * positions. The same-point test wires its estimator by hand, because it switches between two
 * methods through their common base. Parameter and sample list are both set before an estimate is
 * asked for.
 */
#include "OvDataTestFixture.h"
#include "OvEstInverseDistance.h"
#include "OvEstMinCurvature.h"
#include "OvEstModifiedShepard.h"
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
    // Declared before the estimator, which is given its address: members are destroyed in reverse
    // order, so the list outlives its user.
    OvEstimatorSamples list;
    Est estimator;
    // Not owned. It points at the parameter handed to the estimator, so a test can change settings
    // after construction; it stops being the one in use once SetParameter installs another.
    Param* param = nullptr;

    explicit Fixture(const std::vector<Ov3DPoint>& points, double tolerance = 0.001)
        : list(samples(points))
    {
        // 21 nodes from -10 to 10 make a spacing of 1, so the default tolerance of 0.001 is a
        // thousandth of a cell.
        auto p = gridParam<Param>(-10, 10, -10, 10, 21, 21);
        useAllSamples(*p, points.size());
        p->samePointTolerance = tolerance;
        // Taken before the move below, which leaves p empty.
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
        // Any distance to the power 0 is 1, so both samples weigh the same: (10 + 40) / 2 = 25.
        QTest::newRow("power 0: plain mean") << 0.0 << 0.0 << 25.0;
        QTest::newRow("power 1") << 1.0 << 0.0 << (10 + 40 / 2.0) / 1.5;
        // Smoothing 1 turns the squared distances 1 and 4 into 2 and 5: (5 + 8) / 0.7, about
        // 18.57, closer to the plain mean than the 16 without it.
        QTest::newRow("smoothing 1") << 2.0 << 1.0 << (10 / 2.0 + 40 / 5.0) / (1 / 2.0 + 1 / 5.0);
    }
    void inverseDistance()
    {
        QFETCH(double, power);
        QFETCH(double, smoothing);
        QFETCH(double, expected);
        Fixture<OvEstInverseDistance, OvEstInverseDistanceParam> f({{1, 0, 10}, {0, -2, 40}});
        // Written through the pointer after the parameter was installed, so this also relies on
        // Estimate reading the current values.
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
        // 12 here and -11 below lie outside the grid's -10 to 10: the estimate must hold beyond
        // its edges too.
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

    // A node takes a sample's z only when the sample lies within the same-point tolerance
    // distance (a hundredth of the spacing, as the geometry page sets it); otherwise the
    // weighted mean, at degree coordinates as in metres, in both methods' weighting.
    void samePointIsWithinTheToleranceDistance_data()
    {
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("y0");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<bool>("shepard");
        QTest::newRow("degrees, inverse distance") << 120.0 << 35.0 << 0.001 << false;
        QTest::newRow("metres, inverse distance") << 500000.0 << 4100000.0 << 100.0 << false;
        QTest::newRow("degrees, Shepard's weighting") << 120.0 << 35.0 << 0.001 << true;
        QTest::newRow("metres, Shepard's weighting") << 500000.0 << 4100000.0 << 100.0 << true;
    }
    void samePointIsWithinTheToleranceDistance()
    {
        QFETCH(double, x0);
        QFETCH(double, y0);
        QFETCH(double, spacing);
        QFETCH(bool, shepard);
        // The tolerance follows the spacing, so the degree and metre cases pose the same geometry
        // at very different magnitudes.
        const double t = spacing / 100.0;
        const int nodes = 21;
        // Samples up to three spacings from a node, and three placed on purpose: half the
        // tolerance away, inside the tolerance square but outside its circle, and twice away.
        std::vector<Ov3DPoint> points;
        std::mt19937_64 gen(7);
        std::uniform_real_distribution<double> u(-3.0, 3.0), uz(-50, 50);
        for (int i = 0; i < 120; ++i) {
            const int c = int(gen() % nodes), r = int(gen() % nodes);
            points.emplace_back(x0 + (c + u(gen)) * spacing, y0 + (r + u(gen)) * spacing, uz(gen));
        }
        points.emplace_back(x0 + 3 * spacing + 0.5 * t, y0 + 3 * spacing, 1001.0);
        // Each offset is below t, but the distance is 0.9 * sqrt(2) * t, about 1.27 t. A check
        // made per axis would wrongly take 1002 here.
        points.emplace_back(x0 + 7 * spacing + 0.9 * t, y0 + 7 * spacing + 0.9 * t, 1002.0);
        points.emplace_back(x0 + 10 * spacing + 2.0 * t, y0 + 10 * spacing, 1003.0);

        const OvEstimatorSamples list = samples(points);
        std::unique_ptr<OvEstInverseDistance> estimator;
        std::unique_ptr<OvEstInverseDistanceParam> p;
        if (shepard) {
            auto sp = gridParam<OvEstModifiedShepardParam>(x0, x0 + 20 * spacing, y0, y0 + 20 * spacing, nodes, nodes);
            // Set while the pointer still has the derived type; p below sees only the base.
            // Counting every point makes the weighting comparable with the full sum further down.
            sp->weightingNeighbors = quint32(points.size());
            p = std::move(sp);
            estimator = std::make_unique<OvEstModifiedShepard>();
        } else {
            p = gridParam<OvEstInverseDistanceParam>(x0, x0 + 20 * spacing, y0, y0 + 20 * spacing, nodes, nodes);
            estimator = std::make_unique<OvEstInverseDistance>();
        }
        useAllSamples(*p, points.size(), 1e3 * spacing);
        p->samePointTolerance = t;
        estimator->SetParameter(std::move(p));
        estimator->SetSampleList(&list);

        int onSample = 0;
        for (int r = 0; r < nodes; ++r) {
            for (int c = 0; c < nodes; ++c) {
                const double x = x0 + c * spacing, y = y0 + r * spacing;
                const Ov3DPoint* nearest = nullptr;
                double best = 0, num = 0, den = 0;
                for (const Ov3DPoint& s : points) {
                    // The reference weights by 1 / d2, that is power 2, which this test leaves to
                    // the parameter's default.
                    const double d2 = (s.x - x) * (s.x - x) + (s.y - y) * (s.y - y);
                    if (!nearest || d2 < best) {
                        best = d2;
                        nearest = &s;
                    }
                    num += s.z / d2;
                    den += 1.0 / d2;
                }
                // Shepard's weighting is its inverse-distance fallback, asked directly.
                const double z = shepard ? estimator->EstimateFromSamples(points, x, y) : estimator->Estimate(x, y);
                // Compares squares, so no root is needed. The boundary itself counts as the same
                // point.
                if (best <= t * t) {
                    ++onSample;
                    QCOMPARE(z, nearest->z);
                } else {
                    // The relative part suits means of any size; the small absolute part keeps the
                    // bound above zero when the mean is close to zero.
                    QVERIFY2(std::fabs(z - num / den) <= 1e-9 * std::fabs(num / den) + 1e-12,
                             qPrintable(QStringLiteral("node %1 %2: %3, expected %4").arg(c).arg(r).arg(z).arg(num / den)));
                }
            }
        }
        // Only the sample half a tolerance from node (3, 3) may count. This also confirms that no
        // random sample happened to land within a tolerance of a node.
        QCOMPARE(onSample, 1);
    }

    // The anisotropy stretches distances across its angle: a sample across counts less.
    void inverseDistanceAnisotropy()
    {
        Fixture<OvEstInverseDistance, OvEstInverseDistanceParam> f({{2, 0, 0}, {0, 2, 30}});
        f.param->anisotropyRatio = 0.5;
        // The clone is taken from the changed parameter before it is installed. Afterwards f.param
        // is not the estimator's parameter, so later changes must not go through it.
        f.estimator.SetParameter(f.param->Clone());
        // Distances 2 along and 4 across: weights 1/4 and 1/16.
        QCOMPARE(f.estimator.Estimate(0, 0), (30 / 16.0) / (1 / 4.0 + 1 / 16.0));
    }

    void movingAverageAndNearest()
    {
        Fixture<OvEstMovingAverage, OvEstMovingAverageParam> mean({{1, 1, 1}, {2, 2, 2}, {-3, 1, 6}});
        QCOMPARE(mean.estimator.Estimate(0, 0), 1 / 3.0 + 2 / 3.0 + 6 / 3.0);
        // The node coincides with the second sample, so its 2 is returned instead of the mean 3.
        QCOMPARE(mean.estimator.Estimate(2, 2), 2.0);
        Fixture<OvEstNearestNeighbor, OvEstNearestNeighborParam> near({{3, 0, 5}, {0, 3, 7}, {4, 4, 9}});
        // The search lists the equally near pair in sample order; the first listed wins.
        QCOMPARE(near.estimator.Estimate(0, 0), 5.0);
        // (4, 4) is 0.5 away, while the other two are more than 3.6 away.
        QCOMPARE(near.estimator.Estimate(4, 3.5), 9.0);
    }

    void minimumBlanks()
    {
        Fixture<OvEstMovingAverage, OvEstMovingAverageParam> f({{1, 1, 1}, {2, 2, 2}});
        f.param->targetInvalidValue = -1;
        // One more than the two samples present, so the minimum cannot be met and the invalid
        // value is expected.
        f.param->minDataAll = 3;
        f.estimator.SetParameter(f.param->Clone());
        f.estimator.SetSampleList(&f.list);
        QCOMPARE(f.estimator.Estimate(0, 0), -1.0);
        // A sample on the node still answers.
        QCOMPARE(f.estimator.Estimate(1, 1), 1.0);
    }

    // Estimate gives the invalid value for this method even at (0, 0), where a sample with z 1
    // sits; the other methods here would return that sample.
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

// The moc output is included after this because a class with Q_OBJECT is defined in the source
// file itself, not in a header.
OV_DATA_TEST_MAIN(TestSimpleEstimators)
#include "tst_simpleestimators.moc"
