#include "OvDataTestFixture.h"
#include "OvEstKrig.h"
#include "OvEstLocalPolynomial.h"
#include "OvEstModifiedShepard.h"
#include "OvEstPolynomialRegression.h"
#include "OvEstRadialBasis.h"
#include "OvGriddingTestSupport.h"

#include <QtTest>

#include <random>

using namespace OvGriddingTest;

namespace {
// A linear variogram of the slope, range 1, for kriging a surface whose variation it need not fit.
void useLinearVariogram(OvEstKrigParam& p, double slope)
{
    auto model = std::make_unique<OvVarioVector>();
    auto linear = std::make_unique<OvVario>();
    linear->kind = OvVario::eLinear;
    linear->scale = slope;
    linear->range = 1.0;
    model->Append(std::move(linear));
    p.SetVarioVector(std::move(model));
}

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
        // Samples on a line determine the plane along it (their least-squares line, z = 3 + (t - 1)
        // at t along it), not off it.
        const std::vector<Ov3DPoint> line{{0, 0, 1}, {1, 1, 5}, {2, 2, 3}};
        QVERIFY(poly.BuildNormalEquations(line, 0, 0));
        QVERIFY(poly.SolveCoefficients());
        for (const double t : {-1.0, 0.5, 4.0}) {
            QVERIFY(std::fabs(poly.EvaluateDetermined(t, t) - (2 + t)) < 1e-12);
            QCOMPARE(poly.LastBlank(), BlankNode::eNone);
        }
        QCOMPARE(poly.EvaluateDetermined(0.5, 0.25), poly.GetParameter()->targetInvalidValue);
        QCOMPARE(poly.LastBlank(), BlankNode::eOnLines);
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

    // Scattered samples determine every fit the pages offer over them, whatever the size of each of
    // its terms: a regression of order 6 over an area four times as long as wide (y^6 there is 2e-4
    // of x^6), of order 8 over one twice as long, of order 10 over a square; local fits of orders 2
    // and 3 at the largest distance power, their nearest sample weighing millions of times the
    // farthest half. Samples of the fit's own polynomial: every node is that polynomial.
    void fitsOfScatteredSamplesAreMade_data()
    {
        QTest::addColumn<bool>("regression");
        QTest::addColumn<int>("order");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("power");
        QTest::addColumn<int>("count");
        QTest::newRow("regression of order 6, 4 times as long") << true << 6 << 8000.0 << 2000.0 << 0.0 << 2000;
        QTest::newRow("regression of order 8, twice as long") << true << 8 << 8000.0 << 4000.0 << 0.0 << 2000;
        QTest::newRow("regression of order 10, a square") << true << 10 << 5000.0 << 5000.0 << 0.0 << 2000;
        QTest::newRow("local fit of order 2, power 20") << false << 2 << 6000.0 << 4500.0 << 20.0 << 2000;
        QTest::newRow("local fit of order 3, power 20") << false << 3 << 6000.0 << 4500.0 << 20.0 << 2000;
        // Sparser and weighed harder still: the far samples weigh nothing, and a node between few
        // near ones may be left blank.
        QTest::newRow("local fit of order 3, power 50, 400 samples") << false << 3 << 6000.0 << 4500.0 << 50.0 << 400;
    }
    void fitsOfScatteredSamplesAreMade()
    {
        QFETCH(bool, regression);
        QFETCH(int, order);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, power);
        QFETCH(int, count);
        const double x0 = 500000, y0 = 4100000;
        // Each term of the order weighs alike over the area, in kilometres from its centre.
        const auto f = [&](double x, double y) {
            const double u = (x - x0 - width / 2) / (width / 2), v = (y - y0 - height / 2) / (height / 2);
            double z = 500;
            for (int d = 1; d <= order; ++d)
                for (int j = 0; j <= d; ++j)
                    z += 20.0 * ((d + j) % 3 - 1) * std::pow(u, d - j) * std::pow(v, j) / d;
            return z;
        };
        std::vector<Ov3DPoint> points = randomPoints(size_t(count), 29, x0, x0 + width, y0, y0 + height);
        for (Ov3DPoint& p : points)
            p.z = f(p.x, p.y);
        const OvEstimatorSamples list = samples(points);
        const quint32 cols = 61, rows = regression ? 31 : 46;
        std::unique_ptr<OvEstPolynomialParam> p;
        std::unique_ptr<OvEstPolynomial> est;
        if (regression) {
            p = gridParam<OvEstPolynomialRegressionParam>(x0, x0 + width, y0, y0 + height, cols, rows);
            est = std::make_unique<OvEstPolynomialRegression>();
        } else {
            p = gridParam<OvEstLocalPolynomialParam>(x0, x0 + width, y0, y0 + height, cols, rows);
            proposedSearch(*p);
            est = std::make_unique<OvEstLocalPolynomial>();
        }
        p->maxTotalOrder = p->maxXOrder = p->maxYOrder = order;
        p->power = power;
        OvTDataMatrix2D<double> grid;
        QVERIFY(runGrid(*est, std::move(p), list, grid));
        // At power 50 a node among few near samples weighs the rest at nothing: its fit keeps fewer
        // terms than the cubic's, as on lines; a tenth of the nodes at most.
        const quint64 beyond = undeterminedNodes(*est);
        QVERIFY2(power < 50 ? beyond == 0 : beyond <= quint64(cols * rows) / 10, qPrintable(QString::number(beyond)));
        const double blank = est->GetParameter()->targetInvalidValue;
        for (quint32 r = 0; r < rows; ++r) {
            for (quint32 c = 0; c < cols; ++c) {
                const double x = x0 + width * c / (cols - 1), y = y0 + height * r / (rows - 1);
                if (grid.At(c, r) == blank && beyond > 0)
                    continue;
                QVERIFY2(std::fabs(grid.At(c, r) - f(x, y)) <= 1e-6 * std::fabs(f(x, y)),
                         qPrintable(QStringLiteral("node %1, %2: %3 for %4").arg(c).arg(r).arg(grid.At(c, r)).arg(f(x, y))));
            }
        }
    }

    // A regression of 2,000 samples over a long narrow corridor, turned across the axes or along
    // them: whatever way the area runs, the samples determine the polynomial, so every node within
    // the corridor is the samples' own polynomial of the order (its terms in the corridor's frame
    // are the order's in x and y). Nodes of the grid's corners, far outside the corridor, may be
    // blank beyond the samples' reach; none is blank off lines.
    void regressionOverATurnedCorridor_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("degrees");
        QTest::newRow("order 6, 20 x 2 km turned 30 degrees") << 6 << 20000.0 << 2000.0 << 30.0;
        QTest::newRow("order 4, 50 x 1 km along x") << 4 << 50000.0 << 1000.0 << 0.0;
        QTest::newRow("order 9, 8 x 2 km turned 45 degrees") << 9 << 8000.0 << 2000.0 << 45.0;
        QTest::newRow("order 6, 20 x 2 km turned 120 degrees") << 6 << 20000.0 << 2000.0 << 120.0;
    }
    void regressionOverATurnedCorridor()
    {
        QFETCH(int, order);
        QFETCH(double, length);
        QFETCH(double, width);
        QFETCH(double, degrees);
        const double cx = 500000, cy = 4100000, c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
        const auto along = [&](double x, double y) { return ((x - cx) * c + (y - cy) * s) / (length / 2); };
        const auto across = [&](double x, double y) { return (-(x - cx) * s + (y - cy) * c) / (width / 2); };
        const auto f = [&](double x, double y) {
            const double a = along(x, y), b = across(x, y);
            return 500 + 10 * a + 5 * b + 3 * a * a * b + 2 * std::pow(a, order) - std::pow(a, order - 2) * b * b;
        };
        std::mt19937_64 gen(29);
        std::uniform_real_distribution<double> unit(-1, 1);
        std::vector<Ov3DPoint> points;
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (int i = 0; i < 2000; ++i) {
            const double a = unit(gen) * length / 2, b = unit(gen) * width / 2;
            const double x = cx + a * c - b * s, y = cy + a * s + b * c;
            points.emplace_back(x, y, f(x, y));
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        const OvEstimatorSamples list = samples(points);
        auto p = gridParam<OvEstPolynomialRegressionParam>(x0, x1, y0, y1, 61, 61);
        p->maxTotalOrder = p->maxXOrder = p->maxYOrder = order;
        OvEstPolynomialRegression est;
        OvTDataMatrix2D<double> grid;
        QVERIFY(runGrid(est, std::move(p), list, grid));
        QCOMPARE(est.BlankNodes(BlankNode::eOnLines), quint64(0));
        quint64 inside = 0;
        for (quint32 r = 0; r < 61; ++r) {
            for (quint32 k = 0; k < 61; ++k) {
                const double x = x0 + (x1 - x0) * k / 60, y = y0 + (y1 - y0) * r / 60;
                if (std::fabs(along(x, y)) > 0.95 || std::fabs(across(x, y)) > 0.95)
                    continue;
                ++inside;
                QVERIFY2(std::fabs(grid.At(k, r) - f(x, y)) <= 1e-6 * std::fabs(f(x, y)),
                         qPrintable(QStringLiteral("node %1, %2: %3 for %4").arg(k).arg(r).arg(grid.At(k, r)).arg(f(x, y))));
            }
        }
        QVERIFY(inside > 100);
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

    // Noisy samples of a smooth surface at map coordinates, gridded with the search the dialog
    // proposes: a local fit of any order stays near the surface at every inner node, few samples or
    // many, at the page's power and at power 0.
    void localFitStaysNearTheSurface_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("power");
        QTest::addColumn<double>("bound");
        for (const int points : {60, 2000}) {
            for (const int order : {1, 2, 3}) {
                for (const double power : {2.0, 0.0}) {
                    // The surface spans about 420 and the noise 2. Sixty samples leave more room
                    // between them, and a plane bends less with the surface than a curved fit.
                    const double bound = points >= 100 ? 3.0 : order == 1 ? 35.0 : 15.0;
                    QTest::addRow("order %d, %d points, power %g", order, points, power) << order << points << power << bound;
                }
            }
        }
    }
    void localFitStaysNearTheSurface()
    {
        QFETCH(int, order);
        QFETCH(int, points);
        QFETCH(double, power);
        QFETCH(double, bound);
        const double x0 = 500000, y0 = 4100000, width = 8000, height = 6000;
        const auto surface = [&](double x, double y) {
            const double u = (x - x0) / 1000, v = (y - y0) / 1000;
            return 1000 + 120 * std::sin(0.5 * u) * std::cos(0.45 * v) + 25 * u - 10 * v;
        };
        std::vector<Ov3DPoint> placed = randomPoints(size_t(points), 23, x0, x0 + width, y0, y0 + height);
        std::mt19937_64 noise(5);
        std::uniform_real_distribution<double> jitter(-1.0, 1.0);
        for (Ov3DPoint& q : placed)
            q.z = surface(q.x, q.y) + jitter(noise);
        const OvEstimatorSamples list = samples(placed);
        // As the dialog proposes it: every sample at most, 8 at least, a radius past the extent.
        auto p = gridParam<OvEstLocalPolynomialParam>(x0, x0 + width, y0, y0 + height, 41, 31);
        p->maxTotalOrder = p->maxXOrder = p->maxYOrder = order;
        p->power = power;
        p->maxDataAll = p->maxDataPerSector = std::min(points, 64);
        p->minDataAll = 8;
        p->sectorCount = points < 100 ? 1 : 4;
        p->maxEmptySectors = points < 100 ? 1 : 4;
        p->radius1 = p->radius2 = 1.2 * std::hypot(width, height);
        OvEstLocalPolynomial est;
        est.SetParameter(std::move(p));
        est.SetSampleList(&list);
        const double blank = est.GetParameter()->targetInvalidValue;
        double worst = 0;
        // The inner nodes: a tenth of the extent in from every side.
        for (int r = 3; r <= 27; ++r) {
            for (int c = 4; c <= 36; ++c) {
                const double x = x0 + c * width / 40, y = y0 + r * height / 30;
                const double z = est.Estimate(x, y);
                QVERIFY2(z != blank, qPrintable(QStringLiteral("node %1, %2 blank").arg(c).arg(r)));
                worst = std::max(worst, std::fabs(z - surface(x, y)));
            }
        }
        QVERIFY2(worst <= bound, qPrintable(QStringLiteral("%1 from the surface").arg(worst)));
    }

    // The same samples in map metres or in degrees, their values in any unit: the local fit's
    // grid is the same grid, scaled.
    void localFitKeepsItsAnswerAtEveryScale()
    {
        struct Frame
        {
            double x0, y0, xy, z;
        };
        const Frame frames[] = {{500000, 4100000, 1, 1}, {-103.5, 37.1, 1e-5, 1}, {500000, 4100000, 1, 1e-6},
                                {500000, 4100000, 1, 1e12}, {-103.5, 37.1, 1e-5, 1e12}};
        const std::vector<Ov3DPoint> placed = randomPoints(400, 44, 0, 6000, 0, 4000);
        std::vector<double> base;
        for (const Frame& f : frames) {
            std::vector<Ov3DPoint> points;
            for (const Ov3DPoint& q : placed)
                points.emplace_back(f.x0 + q.x * f.xy, f.y0 + q.y * f.xy,
                                    f.z * (900 + 0.02 * q.x - 0.01 * q.y + 40 * std::sin(q.x / 900) * std::cos(q.y / 700)));
            const OvEstimatorSamples list = samples(points);
            auto p = gridParam<OvEstLocalPolynomialParam>(f.x0, f.x0 + 6000 * f.xy, f.y0, f.y0 + 4000 * f.xy, 31, 21);
            p->dataLimit.SetLimit(f.x0, f.y0, -1e300, f.x0 + 6000 * f.xy, f.y0 + 4000 * f.xy, 1e300);
            p->maxDataAll = p->maxDataPerSector = 64;
            p->minDataAll = 8;
            p->radius1 = p->radius2 = 9000 * f.xy;
            p->samePointTolerance *= f.xy;
            OvEstLocalPolynomial est;
            est.SetParameter(std::move(p));
            est.SetSampleList(&list);
            std::vector<double> grid;
            for (int r = 0; r <= 20; ++r)
                for (int c = 0; c <= 30; ++c)
                    grid.push_back(est.Estimate(f.x0 + c * 200 * f.xy, f.y0 + r * 200 * f.xy) / f.z);
            if (base.empty()) {
                base = grid;
                continue;
            }
            for (size_t i = 0; i < grid.size(); ++i)
                QVERIFY2(std::fabs(grid[i] - base[i]) <= 1e-6, qPrintable(QStringLiteral("node %1: %2 for %3, %4 and %5")
                                                                          .arg(i).arg(grid[i]).arg(base[i]).arg(f.xy).arg(f.z)));
        }
        QVERIFY(std::all_of(base.begin(), base.end(), [](double z) { return z > 800 && z < 1100; }));
    }

    // The run keeps a local fit's floor whatever the search was handed (a cubic's maximum of 8 left
    // every node blank); a set of fewer samples than the floor is fitted whole, so a plane through a
    // handful of samples is still the plane. No more samples than terms cannot make the fit: the
    // run asks for one more than the terms, leaves every node blank and says why.
    void localFitFloorHoldsInTheRun_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("chosenMax");
        QTest::addColumn<QString>("cannot");
        QTest::newRow("cubic, maximum 8") << 3 << 200 << 8 << QString();
        QTest::newRow("quadratic, maximum 8") << 2 << 200 << 8 << QString();
        QTest::newRow("plane of 5 samples") << 1 << 5 << 5 << QString();
        QTest::newRow("plane of 4 samples") << 1 << 4 << 4 << QString();
        QTest::newRow("quadratic of 12 samples") << 2 << 12 << 12 << QString();
        QTest::newRow("plane of 3 samples")
            << 1 << 3 << 3
            << QStringLiteral("3 samples cannot make a local fit of order 1: its 3 terms need at least 4 samples. "
                              "Grid them by another method.");
        QTest::newRow("quadratic of 6 samples")
            << 2 << 6 << 6
            << QStringLiteral("6 samples cannot make a local fit of order 2: its 6 terms need at least 7 samples. "
                              "Choose order 1.");
        QTest::newRow("cubic of 10 samples")
            << 3 << 10 << 10
            << QStringLiteral("10 samples cannot make a local fit of order 3: its 10 terms need at least 11 samples. "
                              "Choose order 2.");
    }
    void localFitFloorHoldsInTheRun()
    {
        QFETCH(int, order);
        QFETCH(int, points);
        QFETCH(int, chosenMax);
        QFETCH(QString, cannot);
        const double x0 = 500000, y0 = 4100000;
        // A polynomial of the order itself: the fit gives it back wherever it has its samples.
        const auto f = [order](double x, double y) {
            const double u = (x - 500000) / 100, v = (y - 4100000) / 100;
            return 300 + 4 * u - 3 * v + (order >= 2 ? 0.5 * u * v - 0.2 * u * u : 0.0)
                + (order >= 3 ? 0.01 * u * u * v : 0.0);
        };
        std::vector<Ov3DPoint> placed = randomPoints(size_t(points), 31, x0, x0 + 1000, y0, y0 + 1000);
        for (Ov3DPoint& q : placed)
            q.z = f(q.x, q.y);
        const OvEstimatorSamples list = samples(placed);
        auto p = gridParam<OvEstLocalPolynomialParam>(x0, x0 + 1000, y0, y0 + 1000, 11, 11);
        p->maxTotalOrder = p->maxXOrder = p->maxYOrder = order;
        p->maxDataAll = p->maxDataPerSector = quint64(chosenMax);
        p->minDataAll = quint64(std::min(chosenMax, 8));
        p->sectorCount = 1;
        p->maxEmptySectors = 1;
        p->radius1 = p->radius2 = 5000;
        OvEstLocalPolynomial est;
        est.SetParameter(std::move(p));
        est.SetSampleList(&list);
        const auto* used = dynamic_cast<const OvEstLocalPolynomialParam*>(est.GetParameter());
        // Three samples a term, or every sample where there are fewer, but always more than the terms.
        const quint64 terms = quint64((order + 1) * (order + 2) / 2);
        const quint64 floor = quint64(points) > terms ? std::min<quint64>(3 * terms, quint64(points)) : terms + 1;
        QCOMPARE(used->minDataAll, floor);
        QVERIFY(used->maxDataAll >= used->minDataAll);
        QCOMPARE(est.CannotEstimateReason(), cannot);
        for (int r = 1; r < 10; ++r) {
            for (int c = 1; c < 10; ++c) {
                const double x = x0 + c * 100.0, y = y0 + r * 100.0;
                const double z = est.Estimate(x, y);
                if (!cannot.isEmpty()) {
                    QCOMPARE(z, used->targetInvalidValue);
                    continue;
                }
                QVERIFY2(std::fabs(z - f(x, y)) < 1e-6 * (1 + std::fabs(f(x, y))),
                         qPrintable(QStringLiteral("node %1, %2: %3 for %4").arg(c).arg(r).arg(z).arg(f(x, y))));
            }
        }
    }

    // A grid of mostly blank nodes gridded with the search its sheet proposed before the blanks were
    // left out of the count (a minimum of three samples a term, four sectors): the usable samples are
    // fewer than that minimum but outnumber the terms, so every node fits every one of them and the
    // polynomial they lie on is given back at every node.
    void localFitOfBlankNodesIsMade_data()
    {
        QTest::addColumn<int>("grid");
        // The minimum its sheet proposed: three samples a term, of the cubic and of the quadratic.
        QTest::addColumn<int>("chosenMin");
        const std::vector<SparseGrid> grids = sparseGrids();
        const int proposed[] = {30, 18};
        for (int i = 0; i < int(grids.size()); ++i)
            QTest::newRow(grids[size_t(i)].name) << i << proposed[i];
    }
    void localFitOfBlankNodesIsMade()
    {
        QFETCH(int, grid);
        QFETCH(int, chosenMin);
        const SparseGrid g = sparseGrids()[size_t(grid)];
        const int order = g.order, cols = g.cols, rows = g.rows;
        const QVector<QPoint>& valid = g.valid;
        const double x0 = g.x0, y0 = g.y0, step = g.step;
        const auto f = [&g](double x, double y) { return g.value(x, y); };
        std::vector<Ov3DPoint> nodes;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                nodes.emplace_back(x0 + c * step, y0 + r * step, g.cell(c, r, OvTestGrids::kBlank));
        const OvEstimatorSamples list = samples(nodes);
        const double x1 = x0 + (cols - 1) * step, y1 = y0 + (rows - 1) * step;
        auto p = gridParam<OvEstLocalPolynomialParam>(x0, x1, y0, y1, quint64(cols), quint64(rows));
        p->originalInvalidValue = OvTestGrids::kBlank;
        p->maxTotalOrder = p->maxXOrder = p->maxYOrder = order;
        p->maxDataAll = p->maxDataPerSector = 64;
        p->minDataAll = quint64(chosenMin);
        p->sectorCount = 4;
        p->maxEmptySectors = 4;
        p->radius1 = p->radius2 = 1.2 * std::hypot(x1 - x0, y1 - y0);
        OvEstLocalPolynomial est;
        est.SetParameter(std::move(p));
        est.SetSampleList(&list);
        const auto* used = dynamic_cast<const OvEstLocalPolynomialParam*>(est.GetParameter());
        QCOMPARE(used->minDataAll, quint64(valid.size()));
        QVERIFY(est.CannotEstimateReason().isEmpty());
        std::vector<Ov3DPoint> found;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const double x = x0 + c * step, y = y0 + r * step;
                // Every node's fit takes every sample, whatever sectors they lie in.
                QVERIFY(est.SearchNeighbors(x, y, found, true));
                QVERIFY(found.size() == size_t(valid.size()) || (found.size() == 1 && est.Estimate(x, y) == found[0].z));
                const double z = est.Estimate(x, y);
                QVERIFY2(std::fabs(z - f(x, y)) < 1e-6 * std::fabs(f(x, y)),
                         qPrintable(QStringLiteral("node %1, %2: %3 for %4").arg(c).arg(r).arg(z).arg(f(x, y))));
            }
        }
    }

    // Weighed alike (power 0), a set fitted whole gives at every node the one least-squares plane
    // of its samples, solved here from its own normal equations; weighed by distance it does not.
    void localFitOfEqualWeightsIsTheLeastSquaresPlane()
    {
        const std::vector<Ov3DPoint> points{{500120, 4100080, 310.2}, {500870, 4100190, 296.4},
                                            {500450, 4100930, 305.9}, {500940, 4100820, 291.3},
                                            {500300, 4100510, 312.8}};
        // z = a + b u + c v by least squares, u and v in kilometres from the first sample.
        double m[3][4] = {};
        for (const Ov3DPoint& p : points) {
            const double t[3] = {1.0, (p.x - 500120) / 1000, (p.y - 4100080) / 1000};
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c)
                    m[r][c] += t[r] * t[c];
                m[r][3] += t[r] * p.z;
            }
        }
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                if (r != c) {
                    const double f = m[r][c] / m[c][c];
                    for (int k = c; k < 4; ++k)
                        m[r][k] -= f * m[c][k];
                }
        const auto plane = [&m](double x, double y) {
            return m[0][3] / m[0][0] + m[1][3] / m[1][1] * (x - 500120) / 1000 + m[2][3] / m[2][2] * (y - 4100080) / 1000;
        };
        const OvEstimatorSamples list = samples(points);
        double farthest[2] = {0, 0};
        for (const double power : {0.0, 2.0}) {
            auto p = gridParam<OvEstLocalPolynomialParam>(500000, 501000, 4100000, 4101000, 11, 11);
            p->maxTotalOrder = p->maxXOrder = p->maxYOrder = 1;
            p->power = power;
            useAllSamples(*p, 5, 5000);
            OvEstLocalPolynomial est;
            est.SetParameter(std::move(p));
            est.SetSampleList(&list);
            for (int r = 0; r <= 10; ++r)
                for (int c = 0; c <= 10; ++c) {
                    const double x = 500000 + 100.0 * c, y = 4100000 + 100.0 * r;
                    farthest[power > 0] = std::max(farthest[power > 0], std::fabs(est.Estimate(x, y) - plane(x, y)));
                }
        }
        QVERIFY2(farthest[0] < 1e-9, qPrintable(QString::number(farthest[0])));
        QVERIFY2(farthest[1] > 0.1, qPrintable(QString::number(farthest[1])));
    }

    // Samples on survey lines of a plane: a local fit of order 1 at the proposed search gives the
    // plane at every node it fills; a node whose weighted samples lie on one line is blank and
    // counted. Sectors with a few samples from each reach a second line and fill nearly every node.
    // Modified Shepard's quadratics, undetermined there, fall back to inverse distance: no node
    // leaves the samples' range.
    void fitsOfSurveyLinesAreDeterminedOrBlank_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("span");
        QTest::newRow("map metres") << 1.0 << 8000.0;
        QTest::newRow("degrees, values by 1e-6") << 1e-6 << 0.08;
        QTest::newRow("map metres, values by 1e12") << 1e12 << 8000.0;
    }
    void fitsOfSurveyLinesAreDeterminedOrBlank()
    {
        QFETCH(double, scale);
        QFETCH(double, span);
        const double x0 = span > 1 ? 500000 : 12.5, y0 = span > 1 ? 4100000 : 37.0;
        const auto plane = [&](double x, double y) {
            return scale * (200 + 0.1 * (x - x0) * 8000 / span + 0.05 * (y - y0) * 8000 / span);
        };
        const std::vector<Ov3DPoint> points = surveyLines(5, 100, x0, y0, span, span, plane);
        const OvEstimatorSamples list = samples(points);
        const double low = scale * 200, high = scale * (200 + 800 + 400);
        // Blank nodes whose search found enough samples; worst, the farthest of the others from the
        // plane or, inRange, beyond the samples' range, in parts of that range.
        const auto run = [&](OvEstGridSearcher& est, std::unique_ptr<OvEstGridSearcherParam> p, quint64& blank,
                             double& worst, bool inRange) {
            p->samePointTolerance = span * 1e-7;
            OvTDataMatrix2D<double> grid;
            QVERIFY(runGrid(est, std::move(p), list, grid));
            blank = 0;
            worst = 0;
            for (quint32 r = 0; r < 81; ++r) {
                for (quint32 c = 0; c < 81; ++c) {
                    const double z = grid.At(c, r);
                    const double x = x0 + span * c / 80, y = y0 + span * r / 80;
                    if (z == est.GetParameter()->targetInvalidValue) {
                        std::vector<Ov3DPoint> found;
                        blank += est.SearchNeighbors(x, y, found, true);
                        continue;
                    }
                    worst = std::max(worst, inRange ? std::max(low - z, z - high) / (high - low)
                                                    : std::fabs(z - plane(x, y)) / (high - low));
                }
            }
        };
        for (const bool sectors : {false, true}) {
            auto p = gridParam<OvEstLocalPolynomialParam>(x0, x0 + span, y0, y0 + span, 81, 81);
            p->maxTotalOrder = p->maxXOrder = p->maxYOrder = 1;
            proposedSearch(*p);
            if (sectors) {
                p->maxDataPerSector = 3;
                p->maxDataAll = 12;
                p->minDataAll = 9;
            }
            OvEstLocalPolynomial est;
            quint64 blank = 0;
            double worst = 0;
            run(est, std::move(p), blank, worst, false);
            QVERIFY2(worst <= 1e-9, qPrintable(QStringLiteral("%1 of the range off the plane").arg(worst)));
            // The nodes blank but for the search are the undetermined ones, all counted.
            QCOMPARE(undeterminedNodes(est), blank);
            if (sectors)
                QVERIFY2(blank <= 81 * 81 / 50, qPrintable(QString::number(blank)));
            else
                QVERIFY2(blank > 81 * 81 / 4, qPrintable(QString::number(blank)));
            QVERIFY(est.OnLinesReason().startsWith(QStringLiteral("the samples each of them found")));
        }
        for (const quint32 quadratics : {13u, 19u}) {
            auto p = gridParam<OvEstModifiedShepardParam>(x0, x0 + span, y0, y0 + span, 81, 81);
            proposedSearch(*p);
            p->quadraticNeighbors = quadratics;
            p->weightingNeighbors = 19;
            OvEstModifiedShepard est;
            quint64 blank = 0;
            double worst = 0;
            run(est, std::move(p), blank, worst, true);
            QCOMPARE(blank, quint64(0));
            QVERIFY2(worst <= 0, qPrintable(QStringLiteral("%1 of the range beyond the samples").arg(worst)));
        }
    }

    // The way out for nodes off their samples' lines names the line a fit of the order needs beyond
    // those it cannot fit across: a quadratic a third, a cubic a fourth; a plane searches by sectors.
    void onLinesReasonNamesTheLineNeeded_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("wayOut");
        QTest::newRow("plane") << 1 << QStringLiteral("Search with sectors and a few samples from each, or a larger minimum.");
        QTest::newRow("quadratic") << 2 << QStringLiteral("so that each node's samples reach a third line, or choose a lower order.");
        QTest::newRow("cubic") << 3 << QStringLiteral("so that each node's samples reach a fourth line, or choose a lower order.");
    }
    void onLinesReasonNamesTheLineNeeded()
    {
        QFETCH(int, order);
        QFETCH(QString, wayOut);
        OvEstLocalPolynomial est;
        est.SetParameter(std::make_unique<OvEstLocalPolynomialParam>(order, order, order, 0));
        QVERIFY2(est.OnLinesReason().endsWith(wayOut), qPrintable(est.OnLinesReason()));
    }

    // 505 samples of a plane on 5 survey lines 2 km apart, stations 80 m apart, gridded with the
    // search the dialog proposes onto nodes 100 m apart whose rows lie on the lines: a node on a line
    // has its value fixed by its line's samples, whatever fit or drift across them they leave open,
    // so all 405 are filled, on the plane; a node off the lines is the plane or blank. The values at
    // any scale.
    void nodesOnSurveyLinesAreFilled_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("scale");
        const int plane = 1, quadratic = 2, linearDrift = 3, quadraticDrift = 4;
        QTest::newRow("local plane") << plane << 1.0;
        QTest::newRow("local plane, values by 1e-6") << plane << 1e-6;
        QTest::newRow("local quadratic") << quadratic << 1.0;
        QTest::newRow("local quadratic, values by 1e9") << quadratic << 1e9;
        QTest::newRow("linear drift") << linearDrift << 1.0;
        QTest::newRow("quadratic drift") << quadraticDrift << 1.0;
        QTest::newRow("quadratic drift, values by 1e12") << quadraticDrift << 1e12;
    }
    void nodesOnSurveyLinesAreFilled()
    {
        QFETCH(int, method);
        QFETCH(double, scale);
        const double x0 = 500000, y0 = 4100000;
        const auto f = [&](double x, double y) { return scale * (805 + 0.02 * (x - x0) - 0.01 * (y - y0)); };
        const std::vector<Ov3DPoint> points = surveyLines(5, 101, x0, y0, 8000, 8000, f);
        const OvEstimatorSamples list = samples(points);
        std::unique_ptr<OvEstGridSearcher> est;
        std::unique_ptr<OvEstGridSearcherParam> p;
        if (method >= 3) {
            auto q = gridParam<OvEstKrigParam>(x0, x0 + 8000, y0, y0 + 8000, 81, 81);
            useLinearVariogram(*q, scale);
            q->driftType = method == 3 ? OvEstKrigParam::eLinearDrift : OvEstKrigParam::eQuadraticDrift;
            p = std::move(q);
            est = std::make_unique<OvEstKrig>();
        } else {
            auto q = gridParam<OvEstLocalPolynomialParam>(x0, x0 + 8000, y0, y0 + 8000, 81, 81);
            q->maxTotalOrder = q->maxXOrder = q->maxYOrder = method;
            p = std::move(q);
            est = std::make_unique<OvEstLocalPolynomial>();
        }
        proposedSearch(*p);
        OvTDataMatrix2D<double> grid;
        QVERIFY(runGrid(*est, std::move(p), list, grid));
        const double blank = est->GetParameter()->targetInvalidValue;
        quint64 onLines = 0;
        for (quint32 r = 0; r < 81; ++r) {
            for (quint32 c = 0; c < 81; ++c) {
                const double x = x0 + 100.0 * c, y = y0 + 100.0 * r, z = grid.At(c, r);
                const QString where = QStringLiteral("node %1, %2: %3 for %4").arg(c).arg(r).arg(z).arg(f(x, y));
                if (r % 20 == 0) {
                    ++onLines;
                    QVERIFY2(z != blank, qPrintable(where));
                }
                if (z != blank)
                    QVERIFY2(std::fabs(z - f(x, y)) <= 1e-9 * scale * 1000, qPrintable(where));
            }
        }
        QCOMPARE(onLines, quint64(405));
    }

    // Samples on two lines millimetres or centimetres apart over 2 km determine a plane along them,
    // not across them: a node farther across than 10,000 half-spacings (where any misfit of theirs
    // would swing it 10,000 times as far) is blank and counted, whatever the samples' count and
    // weights and the method; a node between the lines is the plane. The values carry a file's
    // rounding to 0.001.
    void linesCloseTogetherDetermineNoPlaneAcross_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("apart");
        QTest::addColumn<int>("perLine");
        QTest::addColumn<double>("degrees");
        const int local = 0, regression = 1, kriging = 2;
        QTest::newRow("local fit, 5 mm apart") << local << 0.005 << 201 << 0.0;
        QTest::newRow("local fit, 2 cm apart, 10 times the samples") << local << 0.02 << 2001 << 0.0;
        QTest::newRow("regression, 5 mm apart") << regression << 0.005 << 201 << 0.0;
        QTest::newRow("regression, 2 cm apart, 10 times the samples") << regression << 0.02 << 2001 << 0.0;
        QTest::newRow("linear drift, 5 mm apart") << kriging << 0.005 << 201 << 0.0;
        QTest::newRow("linear drift, 2 cm apart") << kriging << 0.02 << 201 << 0.0;
        QTest::newRow("local fit, 20 cm apart, turned 30 degrees") << local << 0.2 << 201 << 30.0;
        QTest::newRow("regression, 20 cm apart, turned 30 degrees") << regression << 0.2 << 201 << 30.0;
        QTest::newRow("linear drift, 20 cm apart, turned 30 degrees") << kriging << 0.2 << 201 << 30.0;
    }
    void linesCloseTogetherDetermineNoPlaneAcross()
    {
        QFETCH(int, method);
        QFETCH(double, apart);
        QFETCH(int, perLine);
        QFETCH(double, degrees);
        const double x0 = 500000, y0 = 4100000, middle = y0 + 1000, centre = x0 + 1000;
        const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
        const auto plane = [&](double x, double y) { return 106 + 0.01 * (x - x0) + 0.03 * (y - middle); };
        // How far a point lies across the lines' middle.
        const auto acrossOf = [&](double x, double y) { return std::fabs(-(x - centre) * s + (y - middle) * c); };
        std::vector<Ov3DPoint> points;
        for (const double side : {-0.5, 0.5}) {
            for (int i = 0; i < perLine; ++i) {
                const double a = 2000.0 * i / (perLine - 1) - 1000, b = side * apart;
                const double x = centre + a * c - b * s, y = middle + a * s + b * c;
                points.emplace_back(x, y, std::round(plane(x, y) * 1000) / 1000);
            }
        }
        const OvEstimatorSamples list = samples(points);
        std::unique_ptr<OvEstGridSearcher> est;
        std::unique_ptr<OvEstGridSearcherParam> p;
        if (method == 2) {
            auto q = gridParam<OvEstKrigParam>(x0, x0 + 2000, y0, y0 + 2000, 41, 41);
            useLinearVariogram(*q, 1.0);
            q->driftType = OvEstKrigParam::eLinearDrift;
            p = std::move(q);
            est = std::make_unique<OvEstKrig>();
        } else {
            std::unique_ptr<OvEstPolynomialParam> q;
            if (method == 1) {
                q = gridParam<OvEstPolynomialRegressionParam>(x0, x0 + 2000, y0, y0 + 2000, 41, 41);
                est = std::make_unique<OvEstPolynomialRegression>();
            } else {
                q = gridParam<OvEstLocalPolynomialParam>(x0, x0 + 2000, y0, y0 + 2000, 41, 41);
                q->power = 2;
                est = std::make_unique<OvEstLocalPolynomial>();
            }
            q->maxTotalOrder = q->maxXOrder = q->maxYOrder = 1;
            p = std::move(q);
        }
        proposedSearch(*p);
        p->samePointTolerance = 1e-6;
        OvTDataMatrix2D<double> grid;
        QVERIFY(runGrid(*est, std::move(p), list, grid));
        quint64 blank = 0, near = 0;
        for (quint32 r = 0; r < 41; ++r) {
            for (quint32 k = 0; k < 41; ++k) {
                const double x = x0 + 50.0 * k, y = y0 + 50.0 * r, z = grid.At(k, r), across = acrossOf(x, y);
                const QString where = QStringLiteral("node %1, %2: %3 for %4").arg(k).arg(r).arg(z).arg(plane(x, y));
                if (across > 1e4 * apart / 2) {
                    QVERIFY2(z == est->GetParameter()->targetInvalidValue, qPrintable(where));
                    ++blank;
                } else if (across < 1e-6) {
                    QVERIFY2(std::fabs(z - plane(x, y)) <= 0.01, qPrintable(where));
                } else if (z == est->GetParameter()->targetInvalidValue) {
                    ++blank;
                }
                // Within a tenth of that, a misfit of the samples moves the node at most 100 times as far.
                if (across <= 1e3 * apart / 2) {
                    ++near;
                    QVERIFY2(z != est->GetParameter()->targetInvalidValue, qPrintable(where));
                }
            }
        }
        QVERIFY(blank >= (degrees == 0 ? 36 * 41 : 41));
        QVERIFY(near > 0);
        QCOMPARE(undeterminedNodes(*est), blank);
    }

    // A survey of 5 lines, 201 stations each, a twentieth of the line spacing apart, its positions
    // written to a centimetre or a millimetre as survey files are, of a field that is a plane with a
    // wave along the lines (a plane fits exactly across any spread and would hide a fit made of the
    // rounding). Whichever way the lines run, a node whose samples all lie on one line is on it and
    // filled, or off it and blank and told; no node is filled with a value the rounding made. Once
    // with the nearest samples alone (one line's), once with the search the dialog proposes over a
    // grid of the survey.
    void turnedSurveyLinesGridAsAlongTheAxes_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("digit");
        QTest::addColumn<double>("spacing");
        const char* names[] = {"local plane", "local quadratic", "linear drift", "quadratic drift"};
        for (int method = 0; method < 4; ++method) {
            for (const double degrees : {0.0, 30.0, 60.0}) {
                for (const double digit : {0.01, 0.001}) {
                    QTest::addRow("%s, %g degrees, to %g m", names[method], degrees, digit)
                        << method << degrees << digit << 200.0;
                }
            }
            // Positions that are not exact in binary.
            QTest::addRow("%s, 30 degrees, lines 33.3 m apart", names[method]) << method << 30.0 << 0.01 << 33.3;
        }
    }
    void turnedSurveyLinesGridAsAlongTheAxes()
    {
        QFETCH(int, method);
        QFETCH(double, degrees);
        QFETCH(double, digit);
        QFETCH(double, spacing);
        const double x0 = 500000, y0 = 4100000, station = spacing / 20, length = 200 * station;
        const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
        // (a, b): along the lines from the first station, across from the first line.
        const auto xOf = [&](double a, double b) { return x0 + a * c - b * s; };
        const auto yOf = [&](double a, double b) { return y0 + a * s + b * c; };
        const auto aOf = [&](double x, double y) { return (x - x0) * c + (y - y0) * s; };
        const auto bOf = [&](double x, double y) { return -(x - x0) * s + (y - y0) * c; };
        // The same field over the survey whatever its spacing.
        const auto field = [&](double x, double y) {
            return 237 + (0.05 * (x - x0) - 0.03 * (y - y0)) * 200 / spacing +
                   5 * std::sin(2 * M_PI * aOf(x, y) / (spacing / 2));
        };
        const auto rounded = [digit](double v) { return std::round(v / digit) * digit; };
        std::vector<Ov3DPoint> points;
        for (int l = 0; l < 5; ++l) {
            for (int i = 0; i <= 200; ++i) {
                const double x = xOf(i * station, l * spacing), y = yOf(i * station, l * spacing);
                points.emplace_back(rounded(x), rounded(y), field(x, y));
            }
        }
        const OvEstimatorSamples list = samples(points);
        const int floor = method == 1 ? 18 : 9;
        const auto estimatorOf = [&](bool nearest, double gx0, double gx1, double gy0, double gy1, quint64 nodes) {
            std::unique_ptr<OvEstGridSearcher> est;
            std::unique_ptr<OvEstGridSearcherParam> p;
            if (method >= 2) {
                auto q = gridParam<OvEstKrigParam>(gx0, gx1, gy0, gy1, nodes, nodes);
                useLinearVariogram(*q, 1.0);
                q->driftType = method == 2 ? OvEstKrigParam::eLinearDrift : OvEstKrigParam::eQuadraticDrift;
                p = std::move(q);
                est = std::make_unique<OvEstKrig>();
            } else {
                auto q = gridParam<OvEstLocalPolynomialParam>(gx0, gx1, gy0, gy1, nodes, nodes);
                q->maxTotalOrder = q->maxXOrder = q->maxYOrder = method + 1;
                p = std::move(q);
                est = std::make_unique<OvEstLocalPolynomial>();
            }
            proposedSearch(*p);
            if (nearest) {
                p->sectorCount = 1;
                p->maxEmptySectors = 1;
                p->maxDataAll = p->maxDataPerSector = p->minDataAll = quint64(floor);
            }
            return std::make_pair(std::move(est), std::move(p));
        };

        // The nearest samples of a node within a tenth of the spacing of the middle line are its own.
        {
            auto made = estimatorOf(true, x0 - length, x0 + length, y0 - length, y0 + length, 3);
            OvEstGridSearcher& est = *made.first;
            est.SetParameter(std::move(made.second));
            est.SetSampleList(&list);
            const double blank = est.GetParameter()->targetInvalidValue;
            for (int k = 0; k < 30; ++k) {
                const double a = length * (k + 2.3) / 34;
                for (const double off : {0.0, 0.05, 0.1}) {
                    const double x = xOf(a, 2 * spacing + off * spacing), y = yOf(a, 2 * spacing + off * spacing);
                    const double z = est.Estimate(x, y);
                    const QString where = QStringLiteral("%1 m along, %2 m off the line: %3 for %4")
                                              .arg(a).arg(off * spacing).arg(z, 0, 'f', 3).arg(field(x, y), 0, 'f', 3);
                    if (off == 0.0) {
                        QVERIFY2(z != blank, qPrintable(where));
                        QVERIFY2(std::fabs(z - field(x, y)) <= 10, qPrintable(where));
                    } else {
                        QVERIFY2(z == blank, qPrintable(where));
                    }
                }
            }
            QCOMPARE(est.BlankNodes(BlankNode::eOnLines), quint64(60));
        }

        // The search the dialog proposes over a grid of the survey, nodes an eighth of the spacing apart.
        {
            double gx0 = 1e300, gx1 = -1e300, gy0 = 1e300, gy1 = -1e300;
            for (const Ov3DPoint& p : points) {
                gx0 = std::min(gx0, p.x);
                gx1 = std::max(gx1, p.x);
                gy0 = std::min(gy0, p.y);
                gy1 = std::max(gy1, p.y);
            }
            const quint64 nodes = quint64(std::max(gx1 - gx0, gy1 - gy0) / (spacing / 8)) + 1;
            const double step = spacing / 8;
            auto made = estimatorOf(false, gx0, gx0 + step * (nodes - 1), gy0, gy0 + step * (nodes - 1), nodes);
            OvEstGridSearcher& est = *made.first;
            OvTDataMatrix2D<double> grid;
            QVERIFY(runGrid(est, std::move(made.second), list, grid));
            const double blank = est.GetParameter()->targetInvalidValue;
            quint64 filled = 0, blanks = 0;
            for (quint32 r = 0; r < nodes; ++r) {
                for (quint32 k = 0; k < nodes; ++k) {
                    const double x = gx0 + step * k, y = gy0 + step * r, z = grid.At(k, r);
                    if (z == blank) {
                        ++blanks;
                        continue;
                    }
                    const double a = aOf(x, y), b = bOf(x, y);
                    if (a < 0 || a > length || b < 0 || b > 4 * spacing)
                        continue;
                    ++filled;
                    QVERIFY2(std::fabs(z - field(x, y)) <= 25,
                             qPrintable(QStringLiteral("node %1, %2 (%3 m along, %4 m across): %5 for %6")
                                            .arg(k).arg(r).arg(a).arg(b).arg(z).arg(field(x, y))));
                }
            }
            QVERIFY(filled > 0);
            quint64 told = 0;
            for (int why = 1; why < int(BlankNode::eCount); ++why)
                told += est.BlankNodes(BlankNode(why));
            QCOMPARE(told, blanks);
        }
    }

    // A grid of a smooth surface whose east half is blank, fitted locally from its own nodes at the
    // proposed search: no node is beyond the samples' range (those far east find their samples on
    // as many columns as the order or fewer, and are blank and counted).
    void halfBlankGridStaysInTheSamplesRange_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("plane") << 1;
        QTest::newRow("quadratic") << 2;
        QTest::newRow("cubic") << 3;
    }
    void halfBlankGridStaysInTheSamplesRange()
    {
        QFETCH(int, order);
        const double x0 = 500000, y0 = 4100000, step = 25;
        const auto surface = [&](double x, double y) {
            const double u = (x - x0) / 5000, v = (y - y0) / 5000;
            return 410 + 100 * std::sin(3 * u + 0.4) * std::cos(2.5 * v) + 40 * v;
        };
        std::vector<Ov3DPoint> nodes;
        double low = 1e300, high = -1e300;
        for (int r = 0; r < 200; ++r) {
            for (int c = 0; c < 200; ++c) {
                const double x = x0 + c * step, y = y0 + r * step;
                const double z = c < 100 ? surface(x, y) : OvTestGrids::kBlank;
                if (c < 100)
                    low = std::min(low, z), high = std::max(high, z);
                nodes.emplace_back(x, y, z);
            }
        }
        const OvEstimatorSamples list = samples(nodes);
        auto p = gridParam<OvEstLocalPolynomialParam>(x0, x0 + 199 * step, y0, y0 + 199 * step, 200, 200);
        p->originalInvalidValue = OvTestGrids::kBlank;
        p->maxTotalOrder = p->maxXOrder = p->maxYOrder = order;
        proposedSearch(*p);
        OvEstLocalPolynomial est;
        OvTDataMatrix2D<double> grid;
        QVERIFY(runGrid(est, std::move(p), list, grid));
        quint64 blank = 0;
        for (quint32 r = 0; r < 200; ++r) {
            for (quint32 c = 0; c < 200; ++c) {
                const double z = grid.At(c, r);
                if (z == est.GetParameter()->targetInvalidValue) {
                    ++blank;
                    continue;
                }
                QVERIFY2(z >= low && z <= high,
                         qPrintable(QStringLiteral("node %1, %2: %3 beyond %4 .. %5").arg(c).arg(r).arg(z).arg(low).arg(high)));
            }
        }
        QVERIFY2(blank > 0, "the far east is blank");
        QCOMPARE(undeterminedNodes(est), blank);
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
