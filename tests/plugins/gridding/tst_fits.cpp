#include "OvDataTestFixture.h"
#include "OvEstLocalPolynomial.h"
#include "OvEstModifiedShepard.h"
#include "OvEstPolynomialRegression.h"
#include "OvEstRadialBasis.h"
#include "OvGriddingTestSupport.h"

#include <QtTest>

using namespace OvGriddingTest;

namespace {
template <class Est, class Param>
struct Fixture
{
    OvEstimatorSamples list;
    Est estimator;
    Param* param = nullptr;

    Fixture(const std::vector<Ov3DPoint>& points, std::unique_ptr<Param> p)
        : list(samples(points))
    {
        p->xMin = p->yMin = -10;
        p->xMax = p->yMax = 10;
        p->xNodeCount = p->yNodeCount = 21;
        p->dataLimit.SetLimit(-1e9, -1e9, -1e30, 1e9, 1e9, 1e30);
        useAllSamples(*p, points.size());
        param = p.get();
        estimator.SetParameter(std::move(p));
        estimator.SetSampleList(&list);
    }
};
} // namespace

class TestFits : public QObject
{
    Q_OBJECT

private slots:
    void terms_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("xOrder");
        QTest::addColumn<int>("yOrder");
        QTest::addColumn<QString>("terms");
        QTest::newRow("order 1") << 1 << 1 << 1 << "x0y0 x1y0 x0y1";
        QTest::newRow("X1 Y1 T2") << 2 << 1 << 1 << "x0y0 x1y0 x0y1 x1y1";
        QTest::newRow("order 2") << 2 << 2 << 2 << "x0y0 x1y0 x0y1 x2y0 x1y1 x0y2";
        QTest::newRow("order 0") << 0 << 3 << 3 << "x0y0";
    }
    void terms()
    {
        QFETCH(int, total);
        QFETCH(int, xOrder);
        QFETCH(int, yOrder);
        QFETCH(QString, terms);
        OvEstPolynomial poly;
        poly.SetParameter(std::make_unique<OvEstPolynomialParam>(total, xOrder, yOrder, 0, true, 0.0));
        QStringList got;
        for (const OvMonomial& m : poly.GetMonomials())
            got << QStringLiteral("x%1y%2").arg(m.e).arg(m.j);
        QCOMPARE(got.join(' '), terms);
        QCOMPARE(OvEstPolynomial::IntPower(2, -3), 0.125);
        QCOMPARE(OvEstPolynomial::IntPower(0, 0), 1.0);
    }

    void globalFitRaisesMinimum()
    {
        OvEstPolynomialRegression est;
        auto p = std::make_unique<OvEstPolynomialRegressionParam>();
        p->maxTotalOrder = p->maxXOrder = p->maxYOrder = 3;
        est.SetParameter(std::move(p));
        QCOMPARE(est.GetMonomials().size(), size_t(10));
        QCOMPARE(dynamic_cast<OvEstPolynomialRegressionParam*>(est.GetParameter())->minDataAll, quint64(10));
        OvEstPolynomialRegressionParam bad;
        bad.dataLimit.SetLimit(0, 0, 0, 1, 1, 1);
        bad.maxXOrder = 2;
        QVERIFY(!bad.IsValid());
        bad.maxTotalOrder = 2;
        QVERIFY(bad.IsValid());
        OvEstLocalPolynomialParam four(4, 3, 3, 0);
        four.dataLimit.SetLimit(0, 0, 0, 1, 1, 1);
        QVERIFY(!four.IsValid());
    }

    void planeThroughThreePoints()
    {
        OvEstPolynomial poly;
        poly.SetParameter(std::make_unique<OvEstPolynomialParam>(1, 1, 1, 0, true, 0.0));
        const std::vector<Ov3DPoint> pts{{0, 0, 1}, {1, 0, 2}, {0, 1, 3}};
        QVERIFY(poly.BuildNormalEquations(pts, 0, 0));
        QVERIFY(poly.SolveCoefficients());
        for (double x : {-2.0, 0.5, 3.0}) {
            for (double y : {-1.0, 0.25, 4.0})
                QVERIFY(std::fabs(poly.Evaluate(x, y) - (1 + x + 2 * y)) < 1e-12);
        }
        const std::vector<Ov3DPoint> line{{0, 0, 1}, {1, 1, 5}, {2, 2, 3}};
        QVERIFY(poly.BuildNormalEquations(line, 0, 0));
        QVERIFY(!poly.SolveCoefficients());
    }

    // A regression recovers a plane and a quadratic exactly, with large coordinates too.
    void regressionRecoversPolynomials_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<double>("offset");
        QTest::newRow("plane") << 1 << 0.0;
        QTest::newRow("quadratic") << 2 << 0.0;
        QTest::newRow("quadratic far from the origin") << 2 << 5e5;
        QTest::newRow("cubic") << 3 << 1e3;
    }
    void regressionRecoversPolynomials()
    {
        QFETCH(int, order);
        QFETCH(double, offset);
        const auto f = [&](double x, double y) {
            const double u = x - offset, v = y + offset;
            double z = 3 - 2 * u + 0.5 * v;
            if (order >= 2)
                z += 0.25 * u * u - 0.75 * u * v + 0.1 * v * v;
            if (order >= 3)
                z += 0.01 * u * u * u - 0.02 * u * v * v;
            return z;
        };
        std::vector<Ov3DPoint> points = randomPoints(60, 41, offset - 10, offset + 10, -offset - 10, -offset + 10);
        for (Ov3DPoint& p : points)
            p.z = f(p.x, p.y);
        auto p = std::make_unique<OvEstPolynomialRegressionParam>();
        p->maxTotalOrder = p->maxXOrder = p->maxYOrder = order;
        Fixture<OvEstPolynomialRegression, OvEstPolynomialRegressionParam> fx(points, std::move(p));
        for (double dx : {-12.0, 0.0, 7.5}) {
            for (double dy : {-3.0, 9.0}) {
                const double x = offset + dx, y = -offset + dy;
                QVERIFY2(std::fabs(fx.estimator.Estimate(x, y) - f(x, y)) < 1e-6 * (1 + std::fabs(f(x, y))),
                         qPrintable(QString::number(fx.estimator.Estimate(x, y) - f(x, y))));
            }
        }
    }

    // Weights (1 - d / R)^2: distances 1, 1, 1, 2 weigh 0.25, 0.25, 0.25, 0; the farthest
    // sample's z changes nothing beyond its share of the means, so a plane fit is exact.
    void localPolynomialWeights()
    {
        auto p = std::make_unique<OvEstLocalPolynomialParam>(1, 1, 1, 0);
        Fixture<OvEstLocalPolynomial, OvEstLocalPolynomialParam> fx({{1, 0, 3}, {0, 1, 4}, {-1, 0, 1}, {0, -2, -2}},
                                                                    std::move(p));
        // z = 2 + x + 2y on every sample: the fit reproduces it.
        QVERIFY(std::fabs(fx.estimator.Estimate(0, 0) - 2.0) < 1e-12);
        QVERIFY(std::fabs(fx.estimator.EstimateFromSamples({{1, 0, 3}, {0, 1, 4}, {-1, 0, 1}, {0, -2, -2}}, 0.5, 0.5)
                          - 3.5)
                < 1e-12);
    }

    void localFitTakesOneSampleMoreThanItsTerms_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("points");
        QTest::newRow("order 3, 50 points") << 3 << 50;
        QTest::newRow("order 3, 2,000 points") << 3 << 2000;
        QTest::newRow("order 2, 50 points") << 2 << 50;
        QTest::newRow("order 1, 50 points") << 1 << 50;
    }

    // With the search the dialog proposes (at least 8 samples), a local fit takes its terms and
    // one more: every node is estimated, and the same samples at map coordinates and near the
    // origin give the same grid.
    void localFitTakesOneSampleMoreThanItsTerms()
    {
        QFETCH(int, order);
        QFETCH(int, points);
        std::vector<double> grids[2];
        for (int far = 0; far < 2; ++far) {
            // Samples and nodes on sixteenths of a metre: their places relative to each other
            // are the same to the bit at both origins.
            const double x0 = far ? 500000 : 0, y0 = far ? 4100000 : 0;
            std::vector<Ov3DPoint> placed = randomPoints(size_t(points), 9, 0, 2000, 0, 1500);
            for (Ov3DPoint& q : placed) {
                q.x = x0 + std::round(q.x * 16) / 16;
                q.y = y0 + std::round(q.y * 16) / 16;
            }
            const OvEstimatorSamples list = samples(placed);
            auto p = gridParam<OvEstLocalPolynomialParam>(x0, x0 + 2000, y0, y0 + 1500, 41, 31);
            p->maxTotalOrder = p->maxXOrder = p->maxYOrder = order;
            p->maxDataAll = p->maxDataPerSector = quint64(points);
            p->minDataAll = 8;
            p->sectorCount = points < 100 ? 1 : 4;
            p->maxEmptySectors = points < 100 ? 1 : 3;
            p->radius1 = p->radius2 = 1.2 * 2500;
            OvEstLocalPolynomial est;
            est.SetParameter(std::move(p));
            const auto* used = dynamic_cast<const OvEstLocalPolynomialParam*>(est.GetParameter());
            QCOMPARE(used->minDataAll, quint64(std::max(8, OvEstLocalPolynomial::LeastSamples(order))));
            est.SetSampleList(&list);
            for (int r = 0; r < 31; ++r) {
                for (int c = 0; c < 41; ++c) {
                    const double z = est.Estimate(x0 + c * 50.0, y0 + r * 50.0);
                    QVERIFY2(z != used->targetInvalidValue, qPrintable(QStringLiteral("node %1, %2").arg(c).arg(r)));
                    grids[far].push_back(z);
                }
            }
        }
        for (size_t i = 0; i < grids[0].size(); ++i)
            QVERIFY2(std::fabs(grids[0][i] - grids[1][i]) < 1e-6, qPrintable(QString::number(grids[0][i] - grids[1][i])));
    }

    void modifiedShepardFallsBackToInverseDistance()
    {
        auto p = std::make_unique<OvEstModifiedShepardParam>();
        p->quadraticNeighbors = 10;
        p->weightingNeighbors = 3;
        std::vector<Ov3DPoint> pts = randomPoints(12, 5, -8, 8, -8, 8);
        for (Ov3DPoint& q : pts)
            q.z = 1 + q.x * q.x - q.y;
        Fixture<OvEstModifiedShepard, OvEstModifiedShepardParam> fx(pts, std::move(p));
        // Enough samples: the local quadratic reproduces the quadratic field.
        QVERIFY(std::fabs(fx.estimator.Estimate(0.5, 0.5) - (1 + 0.25 - 0.5)) < 1e-9);
        // Collinear samples: the quadratic fails and inverse distance over the 3 nearest answers.
        auto q = std::make_unique<OvEstModifiedShepardParam>();
        q->smoothingFactor = 1.0;
        Fixture<OvEstModifiedShepard, OvEstModifiedShepardParam> line({{1, 0, 10}, {2, 0, 20}, {-3, 0, 30}, {9, 0, 99}},
                                                                      std::move(q));
        const double expected = (10 / 2.0 + 20 / 5.0 + 30 / 10.0) / (1 / 2.0 + 1 / 5.0 + 1 / 10.0);
        QVERIFY(std::fabs(line.estimator.Estimate(0, 0) - expected) < 1e-12);
        OvEstModifiedShepardParam invalid;
        invalid.dataLimit.SetLimit(0, 0, 0, 1, 1, 1);
        invalid.quadraticNeighbors = 2;
        QVERIFY(!invalid.IsValid());
    }

    void radialBasisExample()
    {
        Fixture<OvEstRadialBasis, OvEstRadialBasisParam> fx({{0, 0, 0}, {1, 0, 2}},
                                                            std::make_unique<OvEstRadialBasisParam>());
        QVERIFY(std::fabs(fx.estimator.Estimate(0.5, 0) - (-2 * std::sqrt(2.0) + 4) / std::sqrt(1.25)) < 1e-12);
        QVERIFY(std::fabs(fx.estimator.GetWeights()[0] + 2 * std::sqrt(2.0)) < 1e-12);
        QVERIFY(std::fabs(fx.estimator.GetWeights()[1] - 4) < 1e-12);
    }

    // Every kind interpolates exactly: the value at each sample is its z.
    void radialBasisExactAtSamples_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("r2");
        QTest::newRow("inverse multiquadric") << 0 << 1.0;
        QTest::newRow("multilog") << 1 << 0.5;
        QTest::newRow("multiquadric") << 2 << 1.0;
        QTest::newRow("natural cubic spline") << 3 << 0.0;
        QTest::newRow("thin plate spline") << 4 << 0.0;
    }
    void radialBasisExactAtSamples()
    {
        QFETCH(int, kind);
        QFETCH(double, r2);
        const std::vector<Ov3DPoint> points = randomPoints(10, 77, -5, 5, -5, 5);
        auto p = std::make_unique<OvEstRadialBasisParam>();
        p->basisKind = kind;
        p->r2Parameter = r2;
        Fixture<OvEstRadialBasis, OvEstRadialBasisParam> fx(points, std::move(p));
        std::vector<Ov3DPoint> list = points;
        QVERIFY(fx.estimator.BuildSystem(list));
        QVERIFY(fx.estimator.SolveSystem(list.size()));
        for (const Ov3DPoint& q : points)
            QVERIFY(std::fabs(fx.estimator.EvaluateAt(q.x, q.y, list) - q.z) < 1e-6);
        OvEstRadialBasisParam negative;
        negative.dataLimit.SetLimit(0, 0, 0, 1, 1, 1);
        negative.r2Parameter = -1;
        QVERIFY(!negative.IsValid());
    }
};

OV_DATA_TEST_MAIN(TestFits)
#include "tst_fits.moc"
