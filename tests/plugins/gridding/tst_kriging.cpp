/*
 * Checks kriging estimates, variogram curves and neighbour searches against values worked out
 * independently. Small helpers build sample sets and variogram models, and a plain dense solver
 * gives reference answers from the textbook equations. A kriging test hands the estimator its
 * parameter first and its sample list second, then asks for values at single nodes or runs a whole
 * grid. The list goes in by pointer, so it has to live as long as estimates are made from it.
 * Other tests compare two runs of the estimators with each other, several of them to the last bit.
 */
#include "OvDataTestFixture.h"
#include "OvEstKrig.h"
#include "OvEstKriging.h"
#include "OvEstLocalPolynomial.h"
#include "OvGriddingTestSupport.h"
#include "OvGridRowRunner.h"

#include <QtTest>

#include <cstring>
#include <tuple>

using namespace OvGriddingTest;

namespace {
// Another name for samples(), needed where a test has a local variable called samples:
// scaleDoesNotChangeEstimates fetches a column of that name, which hides the function inside its
// body.
const auto samples_ = [](const std::vector<Ov3DPoint>& points) { return samples(points); };
}

namespace {
// Builds a model of one structure, plus a nugget structure when one is asked for. Fields not set
// here, such as the power, keep OvVario's defaults, so a test that needs another value changes the
// element afterwards through At(0).
std::unique_ptr<OvVarioVector> model(quint32 kind, double scale, double range, double nugget = 0.0)
{
    auto m = std::make_unique<OvVarioVector>();
    auto c = std::make_unique<OvVario>();
    c->kind = kind;
    c->scale = scale;
    c->range = range;
    m->Append(std::move(c));
    // A nugget of 0 adds no element at all. A test that wants a nugget structure of zero scale has
    // to append it itself, as nuggetMicroVarianceEntersNoEstimate does.
    if (nugget > 0) {
        auto n = std::make_unique<OvVario>();
        n->kind = OvVario::eNugget;
        n->scale = nugget;
        m->Append(std::move(n));
    }
    return m;
}

// Bundles a sample list with an ordinary or simple kriging estimator that is ready to use. The
// estimator holds the address of the list member, so a Krig must stay where it was built. Members
// are destroyed in reverse order, so the estimator goes before the list it points to.
struct Krig
{
    OvEstimatorSamples list;
    OvEstKrig estimator;
    // Points into the parameter object handed to the estimator, so it is good only while the
    // estimator keeps that object. Tests change fields through it, pass on a Clone(), and do not
    // touch it again afterwards.
    OvEstKrigParam* param = nullptr;

    // The grid set up here is a fixed 21 by 21 with a step of 1. Tests with map coordinates far
    // outside it still work, because they call Estimate with explicit coordinates instead of grid
    // indices.
    Krig(const std::vector<Ov3DPoint>& points, std::unique_ptr<OvVarioVector> m, int type = 1, int drift = 0,
         quint64 neighbours = 0)
        : list(samples(points))
    {
        auto p = gridParam<OvEstKrigParam>(-10, 10, -10, 10, 21, 21);
        // A neighbour count of 0 stands for as many as there are points, so the default uses the
        // full set whatever its size.
        useAllSamples(*p, neighbours ? neighbours : points.size());
        p->SetVarioVector(std::move(m));
        p->krigType = type;
        p->driftType = drift;
        p->samePointTolerance = 1e-9;
        param = p.get();
        estimator.SetParameter(std::move(p));
        estimator.SetSampleList(&list);
    }
};

// Solves a small dense system by Gaussian elimination with partial pivoting.
std::vector<double> solve(std::vector<std::vector<double>> a, std::vector<double> b)
{
    // Both arguments are taken by value because the elimination overwrites them. The system must
    // have a unique solution: pivots are divided by without a test.
    const size_t n = b.size();
    for (size_t c = 0; c < n; ++c) {
        // The row swap is a necessity here, not just a gain in accuracy. In the variogram systems
        // below the diagonal is gamma(0) = 0, so the very first pivot would be a division by zero
        // without it.
        size_t p = c;
        for (size_t r = c + 1; r < n; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        }
        std::swap(a[c], a[p]);
        std::swap(b[c], b[p]);
        for (size_t r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            // Starting at column c clears the entry under the pivot. The factor f was taken before
            // the loop because a[r][c] changes in its first step.
            for (size_t k = c; k < n; ++k)
                a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    // Back substitution from the last row up. The index is unsigned, so it is tested before it is
    // decremented: for n = 3 the body sees 2, 1, 0 and then the loop ends.
    for (size_t r = n; r-- > 0;) {
        double s = b[r];
        for (size_t k = r + 1; k < n; ++k)
            s -= a[r][k] * x[k];
        x[r] = s / a[r][r];
    }
    return x;
}

// n samples over a square of side span from (x0, y0), z from 100 to 200 so that a
// relative comparison means something everywhere.
std::vector<Ov3DPoint> field(size_t n, unsigned seed, double x0, double y0, double span)
{
    // Points are drawn in the unit square and mapped afterwards, so the surface depends on the
    // relative position alone. Fields of one seed and size therefore have the same shape at any
    // origin and span, which lets map and degree coordinates be tested alike.
    std::vector<Ov3DPoint> points = randomPoints(n, seed, 0, 1, 0, 1);
    for (Ov3DPoint& p : points) {
        const double u = p.x, v = p.y;
        p = Ov3DPoint(x0 + span * u, y0 + span * v, 150 + 30 * std::sin(5 * u) * std::cos(4 * v) + 0.2 * p.z);
    }
    return points;
}

// Spherical of sill s and range a with a nugget of s / 10, or the default linear
// model (slope 1, range 1) times s.
std::unique_ptr<OvVarioVector> scaledModel(quint32 kind, double s, double a)
{
    // The linear model has no sill to take a tenth of, so it gets no nugget, and the range
    // argument a is ignored in favour of 1.
    if (kind == OvVario::eLinear)
        return model(kind, s, 1.0);
    // The nugget grows with s so that the whole curve is multiplied by one constant: s = 1e6 gives
    // a nugget of 1e5. A fixed nugget would change its ratio to the sill, and with it the kriging
    // weights.
    return model(kind, s, a, s / 10);
}

// Reference spherical curve for separation d, sill c and range a. At half the range it gives 1.5 x
// 0.5 - 0.5 x 0.125 = 0.6875 of the sill. At h = 1 the polynomial reaches exactly c, so it joins
// the flat part without a jump.
double spherical(double d, double c, double a)
{
    const double h = d / a;
    return h > 1 ? c : c * (1.5 * h - 0.5 * h * h * h);
}
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. The class has no data members, so no test depends on
// what another one left behind.
class TestKriging : public QObject
{
    Q_OBJECT

private slots:
    void variogramValues_data()
    {
        // Here h is the separation in units of the range and expected is the curve for scale 1.
        // The test multiplies both back up before it compares.
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("expected");
        QTest::newRow("spherical 0.5") << quint32(OvVario::eSpherical) << 0.5 << 0.6875;
        QTest::newRow("spherical 2") << quint32(OvVario::eSpherical) << 2.0 << 1.0;
        // This is 1 - exp(-1), so the range is the distance where the curve reaches about 63% of
        // its scale. There is no factor of 3 in the exponent, as there would be if the range meant
        // the distance of 95%.
        QTest::newRow("exponential 1") << quint32(OvVario::eExponential) << 1.0 << 0.6321205588;
        QTest::newRow("gaussian 1") << quint32(OvVario::eGaussian) << 1.0 << 0.6321205588;
        QTest::newRow("rational quadratic 1") << quint32(OvVario::eRationalQuadratic) << 1.0 << 0.5;
        QTest::newRow("quadratic 0.5") << quint32(OvVario::eQuadratic) << 0.5 << 0.75;
        QTest::newRow("linear 3") << quint32(OvVario::eLinear) << 3.0 << 3.0;
        // The value is 2 cubed. The test passes no exponent, so this row relies on OvVario's
        // default power being 3.
        QTest::newRow("power 2 of 3") << quint32(OvVario::ePower) << 2.0 << 8.0;
        QTest::newRow("wave pi") << quint32(OvVario::eWave) << M_PI << 1.0;
        QTest::newRow("logarithmic e") << quint32(OvVario::eLogarithmic) << M_E << 1.0;
        // The logarithm of 0.5 is about -0.69, but a variogram cannot be negative, so below one
        // range the expected value is 0.
        QTest::newRow("logarithmic 0.5") << quint32(OvVario::eLogarithmic) << 0.5 << 0.0;
        // From 15/8 h - 5/4 h^3 + 3/8 h^5 at h = 0.5: 0.9375 - 0.15625 + 0.01171875.
        QTest::newRow("pentaspherical 0.5") << quint32(OvVario::ePentaspherical) << 0.5 << 0.79296875;
        QTest::newRow("pentaspherical 1") << quint32(OvVario::ePentaspherical) << 1.0 << 1.0;
        QTest::newRow("pentaspherical 2 levels off") << quint32(OvVario::ePentaspherical) << 2.0 << 1.0;
        // From 7 h^2 - 35/4 h^3 + 7/2 h^5 - 3/4 h^7 at h = 0.5: 1.75 - 1.09375 + 0.109375 -
        // 0.005859375.
        QTest::newRow("cubic 0.5") << quint32(OvVario::eCubic) << 0.5 << 0.759765625;
        QTest::newRow("cubic 1") << quint32(OvVario::eCubic) << 1.0 << 1.0;
        QTest::newRow("cubic 2 levels off") << quint32(OvVario::eCubic) << 2.0 << 1.0;
        // The nugget curve gives its full scale even at separation 0. The reference gamma
        // functions in the kriging tests instead return 0 for the whole model at d == 0, so the
        // two conventions must not be mixed.
        QTest::newRow("nugget 0") << quint32(OvVario::eNugget) << 0.0 << 1.0;
        QTest::newRow("spherical 0") << quint32(OvVario::eSpherical) << 0.0 << 0.0;
        // A kind with no curve behind it yields 0 and does not fail.
        QTest::newRow("unknown kind") << quint32(12) << 1.0 << 0.0;
    }
    void variogramValues()
    {
        QFETCH(quint32, kind);
        QFETCH(double, h);
        QFETCH(double, expected);
        OvVario v;
        // For the spherical row with h = 0.5 this asks for the value at distance 5 and expects 2 x
        // 0.6875 = 1.375. The separation lies along x only, so the other two components stay 0.
        v.SetParameters(kind, 2.0, 10.0, 0, 0, 0, 1, 1);
        // Scale 2, range 10: the value at separation 10 h is 2 x the unit curve.
        QVERIFY(std::fabs(v.GetValue(10 * h, 0, 0) - 2 * expected) < 1e-9);
        QCOMPARE(OvVario::GetKindName(12), QStringLiteral("unknow"));
        QCOMPARE(OvVario::GetKindName(OvVario::eWave), QStringLiteral("Wave(Hole Effect)"));
    }

    void parameterRefusesUnusableModels_data()
    {
        // The refused rows each differ from an accepted setting in one respect. A range must be
        // above 0, except for a nugget, whose curve does not use it. Simple kriging needs a
        // covariance, C(0) - gamma, and the linear model has no sill to form one from, so that
        // pair is refused while the spherical one passes.
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<double>("range");
        QTest::addColumn<double>("power");
        QTest::addColumn<int>("krigType");
        QTest::addColumn<bool>("valid");
        QTest::newRow("spherical") << quint32(OvVario::eSpherical) << 5.0 << 3.0 << 1 << true;
        QTest::newRow("range 0") << quint32(OvVario::eSpherical) << 0.0 << 3.0 << 1 << false;
        QTest::newRow("negative range") << quint32(OvVario::eExponential) << -1.0 << 3.0 << 1 << false;
        QTest::newRow("nugget range 0") << quint32(OvVario::eNugget) << 0.0 << 3.0 << 1 << true;
        QTest::newRow("power 0") << quint32(OvVario::ePower) << 1.0 << 0.0 << 1 << false;
        QTest::newRow("simple linear") << quint32(OvVario::eLinear) << 1.0 << 3.0 << 0 << false;
        QTest::newRow("simple spherical") << quint32(OvVario::eSpherical) << 1.0 << 3.0 << 0 << true;
        QTest::newRow("krig type 2") << quint32(OvVario::eSpherical) << 1.0 << 3.0 << 2 << false;
    }
    void parameterRefusesUnusableModels()
    {
        QFETCH(quint32, kind);
        QFETCH(double, range);
        QFETCH(double, power);
        QFETCH(int, krigType);
        QFETCH(bool, valid);
        auto p = gridParam<OvEstKrigParam>(0, 1, 0, 1, 2, 2);
        auto m = model(kind, 1, range);
        // The power is set on every row but decides only the "power 0" one; the others carry a
        // usable 3.
        m->At(0)->power = power;
        p->SetVarioVector(std::move(m));
        p->krigType = krigType;
        QCOMPARE(p->IsValid(), valid);
        // A parameter that was never given a model is valid, so it must come with a usable
        // default. Replacing that with an empty vector, below, makes it invalid: an empty model is
        // not read as a request for the default.
        QVERIFY(gridParam<OvEstKrigParam>(0, 1, 0, 1, 2, 2)->IsValid());
        p->SetVarioVector(std::make_unique<OvVarioVector>());
        QVERIFY(!p->IsValid());
    }

    void ordinaryKrigingSmallCases()
    {
        // With one sample the condition that the weights sum to 1 leaves it a weight of exactly 1,
        // whatever the model or distance, so an exact comparison is possible.
        Krig one({{3, 4, 17}}, model(OvVario::eSpherical, 1, 10));
        QCOMPARE(one.estimator.Estimate(0, 0), 17.0);
        // Both samples are sqrt(5) from the origin, so by symmetry each weighs 0.5 and the answer
        // is (10 + 30) / 2.
        Krig two({{-2, 1, 10}, {2, -1, 30}}, model(OvVario::eExponential, 1, 3));
        QVERIFY(std::fabs(two.estimator.Estimate(0, 0) - 20.0) < 1e-12);
        // A constant field: the weights sum to 1.
        Krig flat(randomPoints(12, 3, -5, 5, -5, 5), model(OvVario::eSpherical, 2, 6, 0.3));
        for (OvEstimatorSample<Ov3DPoint>& s : flat.list)
            s.point.z = 7.0;
        // The z values were changed in place after the constructor had handed the list over, so it
        // is handed over again before the estimate.
        flat.estimator.SetSampleList(&flat.list);
        QVERIFY(std::fabs(flat.estimator.Estimate(1.5, -2.25) - 7.0) < 1e-12);
        // Four samples placed symmetrically about the node share their weight.
        Krig sym({{1, 2, 1}, {-2, 1, 2}, {-1, -2, 3}, {2, -1, 6}}, model(OvVario::eGaussian, 1, 4));
        QVERIFY(std::fabs(sym.estimator.Estimate(0, 0) - 3.0) < 1e-9);
    }

    // Against the textbook system written here: [gamma 1; 1 0] [w; mu] = [gamma0; 1].
    void ordinaryKrigingMatchesTextbook()
    {
        const std::vector<Ov3DPoint> points = randomPoints(9, 17, -8, 8, -8, 8);
        Krig k(points, model(OvVario::eSpherical, 1.5, 9, 0.2));
        k.param->createStdDevGrid = true;
        k.param->stdDevGridName = QStringLiteral("Top_KrigStdDev");
        // The clone is made before the call replaces the object that param points into. The list
        // follows the new parameter, in the same order as in the constructor.
        k.estimator.SetParameter(k.param->Clone());
        k.estimator.SetSampleList(&k.list);
        QCOMPARE(k.estimator.GetDeviationGridName(), QStringLiteral("Top_KrigStdDev"));
        // The nugget is a jump just off zero: gamma is 0 at d == 0 and starts from 0.2 at any
        // other distance. This puts zeros on the matrix diagonal.
        const auto gamma = [](double d) { return d == 0 ? 0.0 : 0.2 + spherical(d, 1.5, 9); };
        // The nodes lie well inside the samples, near a corner of their square, and outside it at
        // x = 12, so extrapolation is compared too.
        for (auto node : {std::pair<double, double>{0.5, 0.25}, {-6, 7}, {12, -3}}) {
            const size_t n = points.size();
            // Filling with 1 sets the bordering row and column that make the weights sum to 1. The
            // inner block is overwritten below, and the corner has to be cleared to 0 separately.
            // The last entry of b keeps its 1 as the required sum.
            std::vector<std::vector<double>> a(n + 1, std::vector<double>(n + 1, 1.0));
            std::vector<double> b(n + 1, 1.0);
            for (size_t i = 0; i < n; ++i) {
                for (size_t j = 0; j < n; ++j)
                    a[i][j] = gamma(std::hypot(points[i].x - points[j].x, points[i].y - points[j].y));
                b[i] = gamma(std::hypot(points[i].x - node.first, points[i].y - node.second));
            }
            a[n][n] = 0;
            const std::vector<double> w = solve(a, b);
            // The last unknown is the Lagrange multiplier mu. The kriging variance is mu plus the
            // sum of w[i] times gamma0[i], so it starts from mu and the loop adds the rest.
            double expected = 0, variance = w[n];
            for (size_t i = 0; i < n; ++i) {
                expected += w[i] * points[i].z;
                variance += w[i] * b[i];
            }
            double deviation = 0;
            QVERIFY(std::fabs(k.estimator.Estimate(node.first, node.second, deviation) - expected) < 1e-9);
            QVERIFY(std::fabs(deviation - std::sqrt(variance)) < 1e-9);
        }
    }

    // Without a nugget kriging honours the samples; with one it smooths.
    void exactAtSamples()
    {
        const std::vector<Ov3DPoint> points = randomPoints(15, 23, -8, 8, -8, 8);
        Krig k(points, model(OvVario::eSpherical, 1, 12));
        // With a tolerance of 0 and nodes moved 1e-9 off the samples, no node coincides with a
        // sample. The value then has to come from the solved system and still land on the sample's
        // z.
        k.param->samePointTolerance = 0;
        k.estimator.SetParameter(k.param->Clone());
        k.estimator.SetSampleList(&k.list);
        for (const Ov3DPoint& p : points)
            QVERIFY(std::fabs(k.estimator.Estimate(p.x + 1e-9, p.y) - p.z) < 1e-5);
        // A nugget-only model weighs every neighbour alike.
        Krig nugget({{1, 0, 1}, {0, 3, 2}, {-5, 0, 6}}, model(OvVario::eNugget, 1, 0));
        QVERIFY(std::fabs(nugget.estimator.Estimate(0, 0) - 3.0) < 1e-12);
    }

    // Simple kriging in covariance form about the samples' mean: one neighbour gets
    // weight C(d) / C(0) on its residual.
    void simpleKriging()
    {
        // The search keeps one neighbour, the sample 5 away. The other, about 12.7 away, counts
        // only through the mean (10 + 2) / 2 = 6. The weight is 1 - 0.6875 = 0.3125, so the
        // expected value is 6 + 0.3125 x 4 = 7.25.
        Krig k({{5, 0, 10}, {-9, 9, 2}}, model(OvVario::eSpherical, 1, 10), OvEstKrigParam::eSimple, 0, 1);
        const double mean = 6.0, weight = 1.0 - 0.6875;
        QVERIFY(std::fabs(k.estimator.Estimate(0, 0) - (mean + weight * (10 - mean))) < 1e-12);
    }

    // Universal kriging with a linear drift reproduces a plane.
    void linearDriftReproducesPlane()
    {
        std::vector<Ov3DPoint> points = randomPoints(20, 31, -9, 9, -9, 9);
        for (Ov3DPoint& p : points)
            p.z = 1 + 2 * p.x - 3 * p.y;
        // The drift conditions force the weights to reproduce 1, x and y at the node, so any plane
        // comes out exact whatever the variogram is. At y = 2.5 the term -3y is the -7.5 in the
        // expected value.
        Krig k(points, model(OvVario::eSpherical, 1, 5), OvEstKrigParam::eOrdinary, OvEstKrigParam::eLinearDrift);
        for (double x : {-7.5, 0.25, 8.0})
            QVERIFY(std::fabs(k.estimator.Estimate(x, 2.5) - (1 + 2 * x - 7.5)) < 1e-8);
        // A quadratic drift reproduces a quadratic trend.
        for (Ov3DPoint& p : points)
            p.z = 1 + 2 * p.x - 3 * p.y + 0.5 * p.x * p.x - p.x * p.y + 0.25 * p.y * p.y;
        // Same argument with x^2, xy and y^2 added to the conditions. The model differs from the
        // one above because it should not matter to the result.
        Krig q(points, model(OvVario::eExponential, 1, 5), OvEstKrigParam::eOrdinary, OvEstKrigParam::eQuadraticDrift);
        for (double x : {-7.5, 0.25, 8.0}) {
            const double y = 2.5;
            const double expected = 1 + 2 * x - 3 * y + 0.5 * x * x - x * y + 0.25 * y * y;
            QVERIFY(std::fabs(q.estimator.Estimate(x, y) - expected) < 1e-7);
        }
    }

    // Universal kriging of a curved surface against the textbook system written here, its drift in
    // coordinates of its own: [gamma F; F' 0] [w; mu] = [gamma0; f0], F the drift's terms (1, x, y,
    // and x^2, xy, y^2 for a quadratic drift) at the samples.
    void driftKrigingMatchesTextbook_data()
    {
        QTest::addColumn<int>("drift");
        QTest::newRow("linear drift") << int(OvEstKrigParam::eLinearDrift);
        QTest::newRow("quadratic drift") << int(OvEstKrigParam::eQuadraticDrift);
    }
    void driftKrigingMatchesTextbook()
    {
        QFETCH(int, drift);
        const std::vector<Ov3DPoint> points = field(30, 19, 500000.0, 4100000.0, 20000.0);
        const auto gamma = [](double d) { return d == 0 ? 0.0 : 5.0 + spherical(d, 300.0, 9000.0); };
        Krig k(points, model(OvVario::eSpherical, 300.0, 9000.0, 5.0), OvEstKrigParam::eOrdinary, drift);
        // The textbook system below holds all 30 samples, so the estimator must use them all too
        // and not search for neighbours.
        k.param->searchFlag = false;
        k.estimator.SetParameter(k.param->Clone());
        k.estimator.SetSampleList(&k.list);
        // Shifting and scaling the coordinates leaves the set of polynomials they span unchanged,
        // so the estimate is the same as with any other origin. It keeps the terms near 1: u runs
        // from -0.875 to 1.625 here, whereas a raw y squared would be about 1.7e13 beside gammas
        // of a few hundred and would ruin the elimination.
        const auto terms = [drift](double x, double y) {
            const double u = (x - 507000.0) / 8000.0, v = (y - 4113000.0) / 8000.0;
            std::vector<double> f{1.0, u, v};
            if (drift == OvEstKrigParam::eQuadraticDrift)
                f.insert(f.end(), {u * u, u * v, v * v});
            return f;
        };
        // The call at (0, 0) only counts the terms, 3 or 6; its values are not used.
        const size_t n = points.size(), m = terms(0, 0).size();
        for (int node = 0; node < 8; ++node) {
            // The nodes run diagonally through the field, from (500450, 4119000) to (516550,
            // 4104300), staying inside the samples' square.
            const double x = 500000.0 + 2300.0 * node + 450.0, y = 4100000.0 + 19000.0 - 2100.0 * node;
            // Filling with 0 leaves the lower right m by m block as the zeros the system needs;
            // the gammas and drift terms are written around it.
            std::vector<std::vector<double>> a(n + m, std::vector<double>(n + m, 0.0));
            std::vector<double> b(n + m, 0.0);
            for (size_t i = 0; i < n; ++i) {
                for (size_t j = 0; j < n; ++j)
                    a[i][j] = gamma(std::hypot(points[i].x - points[j].x, points[i].y - points[j].y));
                const std::vector<double> f = terms(points[i].x, points[i].y);
                for (size_t l = 0; l < m; ++l)
                    a[i][n + l] = a[n + l][i] = f[l];
                b[i] = gamma(std::hypot(points[i].x - x, points[i].y - y));
            }
            const std::vector<double> f0 = terms(x, y);
            // The drift terms at the node follow the n gammas on the right-hand side. They require
            // the weights to reproduce each term at the node.
            std::copy(f0.begin(), f0.end(), b.begin() + long(n));
            const std::vector<double> w = solve(a, b);
            double expected = 0;
            for (size_t i = 0; i < n; ++i)
                expected += w[i] * points[i].z;
            const double z = k.estimator.Estimate(x, y);
            QVERIFY2(std::fabs(z - expected) <= 1e-9 * std::fabs(expected),
                     qPrintable(QStringLiteral("node %1: %2 against %3").arg(node).arg(z, 0, 'g', 17).arg(expected, 0, 'g', 17)));
        }
    }

    // A node's search stops at the first distance that brings it to the minimum: maximums above the
    // minimum cap nothing, and the grid is the same to the last bit whatever they are.
    void searchMaximumsAboveTheMinimumChangeNothing()
    {
        const std::vector<Ov3DPoint> points = field(500, 9, 500000.0, 4100000.0, 10000.0);
        const OvEstimatorSamples list = samples(points);
        std::vector<double> first;
        for (const quint64 maximum : {10, 32, 64, 100, 500}) {
            auto p = gridParam<OvEstKrigParam>(500000.0, 510000.0, 4100000.0, 4110000.0, 21, 21);
            p->SetVarioVector(model(OvVario::eSpherical, 300.0, 4000.0));
            p->sectorCount = 4;
            p->maxEmptySectors = 4;
            p->minDataAll = 8;
            p->maxDataAll = p->maxDataPerSector = maximum;
            // The radius exceeds the diagonal of the 10 km field, about 14.1 km, and all 4 sectors
            // may be empty, so neither limit can blank a node and the maximums are the one thing
            // that varies.
            p->radius1 = p->radius2 = 20000;
            OvEstKrig est;
            est.SetParameter(std::move(p));
            est.SetSampleList(&list);
            std::vector<double> grid;
            for (int r = 0; r <= 20; ++r)
                for (int c = 0; c <= 20; ++c)
                    grid.push_back(est.Estimate(500000.0 + 500.0 * c + 0.5, 4100000.0 + 500.0 * r + 0.5));
            // The first maximum supplies the reference grid. Its values are checked against the
            // field's range because grids full of a blank value would also agree with each other.
            if (first.empty()) {
                first = grid;
                for (double z : grid)
                    QVERIFY2(z > 90 && z < 210, qPrintable(QString::number(z)));
                continue;
            }
            // Equality to the last bit is stricter than choosing the same samples: taking them in
            // another order could already change the rounding of the solve.
            QVERIFY2(std::memcmp(grid.data(), first.data(), grid.size() * sizeof(double)) == 0,
                     qPrintable(QStringLiteral("maximum %1").arg(maximum)));
        }
    }

    // The nugget's micro variance (its second field) is kept with the model and enters no estimate:
    // a nugget of error variance 0 and micro variance 30 krigs as no nugget, to the last bit.
    void nuggetMicroVarianceEntersNoEstimate()
    {
        const std::vector<Ov3DPoint> points = field(60, 5, 500000.0, 4100000.0, 10000.0);
        // Index 0 is the plain model and index 1 the one with the extra nugget structure.
        // Everything else in the two passes is the same.
        std::vector<double> grids[2];
        for (int withNugget = 0; withNugget < 2; ++withNugget) {
            auto m = model(OvVario::eSpherical, 300.0, 4000.0);
            if (withNugget) {
                auto n = std::make_unique<OvVario>();
                n->kind = OvVario::eNugget;
                n->scale = 0.0;
                n->range = 30.0;
                m->Append(std::move(n));
            }
            Krig k(points, std::move(m), OvEstKrigParam::eOrdinary, OvEstKrigParam::eNoDrift, 16);
            k.param->searchFlag = true;
            k.param->radius1 = k.param->radius2 = 20000;
            k.estimator.SetParameter(k.param->Clone());
            k.estimator.SetSampleList(&k.list);
            for (int i = 0; i < 15; ++i)
                grids[withNugget].push_back(k.estimator.Estimate(500000.0 + 650.0 * i + 30, 4109000.0 - 610.0 * i));
        }
        // Checking one grid is enough, since the bitwise comparison that follows carries the
        // result over to the other.
        for (double z : grids[1])
            QVERIFY2(z > 90 && z < 210, qPrintable(QString::number(z)));
        QCOMPARE(std::memcmp(grids[0].data(), grids[1].data(), grids[0].size() * sizeof(double)), 0);
    }

    // A drift's search never takes fewer samples than one more than its terms, whatever minimum it
    // is handed, its maximums rising only as far as that needs: a small search still fills the
    // grid near the surface, the corners with the nearest samples the caps passed over.
    void driftWithASmallSearchFillsItsGrid_data()
    {
        // The floors are one above the number of terms: 3 + 1 = 4 for a linear drift and 6 + 1 = 7
        // for a quadratic one.
        QTest::addColumn<int>("drift");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("floor");
        QTest::newRow("linear drift, minimum 2") << int(OvEstKrigParam::eLinearDrift) << 2 << 4;
        QTest::newRow("quadratic drift, minimum 4") << int(OvEstKrigParam::eQuadraticDrift) << 4 << 7;
        // A chosen minimum of 1 doubles as the mark of this row: the test then sets the overall
        // maximum to 4, below the floor, so that the maximum has to rise as well.
        QTest::newRow("quadratic drift, at most 4 in all") << int(OvEstKrigParam::eQuadraticDrift) << 1 << 7;
    }
    void driftWithASmallSearchFillsItsGrid()
    {
        QFETCH(int, drift);
        QFETCH(int, chosen);
        QFETCH(int, floor);
        const double x0 = 500000, y0 = 4100000, width = 8000, height = 6000;
        const auto surface = [&](double x, double y) {
            const double u = (x - x0) / 1000, v = (y - y0) / 1000;
            return 1200 + 40 * std::sin(0.6 * u) * std::cos(0.5 * v) + 12 * u - 5 * v;
        };
        std::vector<Ov3DPoint> placed = randomPoints(500, 29, x0, x0 + width, y0, y0 + height);
        for (Ov3DPoint& q : placed)
            q.z = surface(q.x, q.y);
        const OvEstimatorSamples list = samples(placed);
        auto p = gridParam<OvEstKrigParam>(x0, x0 + width, y0, y0 + height, 41, 31);
        p->SetVarioVector(model(OvVario::eSpherical, 1000.0, 4000.0));
        p->driftType = drift;
        p->sectorCount = 4;
        p->maxEmptySectors = 4;
        p->maxDataPerSector = 4;
        p->maxDataAll = chosen == 1 ? 4 : 16;
        p->minDataAll = quint64(chosen);
        // The diagonal is 10 km, so the radius is 12 km and even a corner node has the whole area
        // within reach.
        p->radius1 = p->radius2 = 1.2 * std::hypot(width, height);
        OvEstKrig est;
        est.SetParameter(std::move(p));
        est.SetSampleList(&list);
        // The parameter was moved into the estimator, so the adjusted limits have to be read back
        // from there. The cast recovers the kriging type from the base pointer.
        const auto* used = dynamic_cast<const OvEstKrigParam*>(est.GetParameter());
        QCOMPARE(used->minDataAll, quint64(floor));
        // The maximums rise only as far as the floor needs: 4 sectors of at most 4 give it.
        QCOMPARE(used->maxDataAll, quint64(chosen == 1 ? floor : 16));
        QCOMPARE(used->maxDataPerSector, quint64(4));
        QVERIFY(est.CannotEstimateReason().isEmpty());
        double worst = 0;
        for (int r = 0; r <= 30; ++r) {
            for (int c = 0; c <= 40; ++c) {
                const double x = x0 + c * width / 40, y = y0 + r * height / 30;
                const double z = est.Estimate(x, y);
                QVERIFY2(z != used->targetInvalidValue, qPrintable(QStringLiteral("node %1, %2 blank").arg(c).arg(r)));
                // The largest error over all nodes is kept and judged once, so a failure reports
                // the worst case instead of the first node over the limit.
                worst = std::max(worst, std::fabs(z - surface(x, y)));
            }
        }
        QVERIFY2(worst <= 6.0, qPrintable(QStringLiteral("%1 from the surface").arg(worst)));
    }

    // A search whose minimum reaches the model's floor is the search chosen, its caps binding: a drift
    // and a local fit find, node for node, the samples ordinary kriging finds with the same search
    // (8 sectors of a cap or two, blank where more than 2 are empty).
    void modelsTakeTheSearchChosen_data()
    {
        QTest::addColumn<int>("drift");
        // The local fit's order where there is no drift.
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("each");
        QTest::addColumn<int>("minimum");
        // The caps leave just enough: with 2 of 8 sectors empty, 6 sectors of 1 sample give
        // exactly the minimum of 6. The last row is as tight, with 6 sectors of 3 giving 18. A
        // minimum higher than that could not be met wherever 2 sectors are empty.
        QTest::newRow("linear drift, 1 from each, minimum 6") << int(OvEstKrigParam::eLinearDrift) << 0 << 1 << 6;
        QTest::newRow("linear drift, 2 from each, minimum 8") << int(OvEstKrigParam::eLinearDrift) << 0 << 2 << 8;
        QTest::newRow("quadratic drift, 2 from each, minimum 8") << int(OvEstKrigParam::eQuadraticDrift) << 0 << 2 << 8;
        QTest::newRow("local fit of order 1, 2 from each, minimum 9") << 0 << 1 << 2 << 9;
        QTest::newRow("local fit of order 2, 3 from each, minimum 18") << 0 << 2 << 3 << 18;
    }
    void modelsTakeTheSearchChosen()
    {
        QFETCH(int, drift);
        QFETCH(int, order);
        QFETCH(int, each);
        QFETCH(int, minimum);
        const std::vector<Ov3DPoint> points = field(500, 41, 500000.0, 4100000.0, 10000.0);
        const OvEstimatorSamples list = samples(points);
        // Generic because the same limits go into two parameter classes, the kriging one and the
        // local polynomial one. Both searches then start from identical settings.
        const auto chosen = [&](auto& p) {
            p.sectorCount = 8;
            p.maxEmptySectors = 2;
            p.maxDataPerSector = quint64(each);
            p.maxDataAll = quint64(8 * each);
            p.minDataAll = quint64(minimum);
            p.radius1 = p.radius2 = 20000;
        };
        auto plain = gridParam<OvEstKrigParam>(500000.0, 510000.0, 4100000.0, 4110000.0, 41, 41);
        plain->SetVarioVector(model(OvVario::eSpherical, 300.0, 4000.0));
        chosen(*plain);
        OvEstKrig ordinary;
        ordinary.SetParameter(plain->Clone());
        ordinary.SetSampleList(&list);
        std::unique_ptr<OvEstGridSearcher> est;
        if (drift != OvEstKrigParam::eNoDrift) {
            // Clone() returns a pointer to a base type, so ownership is released, cast and taken
            // up again. The static cast is valid because plain is itself an OvEstKrigParam.
            auto p = std::unique_ptr<OvEstKrigParam>(static_cast<OvEstKrigParam*>(plain->Clone().release()));
            p->driftType = drift;
            est = std::make_unique<OvEstKrig>();
            est->SetParameter(std::move(p));
        } else {
            auto p = gridParam<OvEstLocalPolynomialParam>(500000.0, 510000.0, 4100000.0, 4110000.0, 41, 41);
            p->maxTotalOrder = p->maxXOrder = p->maxYOrder = order;
            chosen(*p);
            est = std::make_unique<OvEstLocalPolynomial>();
            est->SetParameter(std::move(p));
        }
        est->SetSampleList(&list);
        // Read back after the list is set, to confirm that none of the three limits was raised:
        // these minimums already reach the models' floors.
        const OvEstGridSearcherParam* used = est->GetSearchParam();
        QCOMPARE(used->maxDataPerSector, quint64(each));
        QCOMPARE(used->maxDataAll, quint64(8 * each));
        QCOMPARE(used->minDataAll, quint64(minimum));
        int filled = 0;
        std::vector<Ov3DPoint> ours, theirs;
        for (int r = 0; r <= 40; ++r) {
            for (int c = 0; c <= 40; ++c) {
                const double x = 500000.0 + 250.0 * c, y = 4100000.0 + 250.0 * r;
                const bool found = est->SearchNeighbors(x, y, ours, true);
                QCOMPARE(found, ordinary.SearchNeighbors(x, y, theirs, true));
                // The sizes are compared first because std::equal with one end iterator reads as
                // many elements from the second list as the first one holds. Samples must match
                // exactly and in the same order, also at nodes where the search fails.
                QVERIFY2(ours.size() == theirs.size()
                             && std::equal(ours.begin(), ours.end(), theirs.begin(),
                                           [](const Ov3DPoint& a, const Ov3DPoint& b) {
                                               return a.x == b.x && a.y == b.y && a.z == b.z;
                                           }),
                         qPrintable(QStringLiteral("node %1, %2: %3 samples, ordinary kriging %4")
                                        .arg(c).arg(r).arg(ours.size()).arg(theirs.size())));
                filled += found;
            }
        }
        // Blank only at the edges, where sectors are empty.
        QVERIFY2(filled > 1681 * 3 / 4, qPrintable(QString::number(filled)));
    }

    // Below a model's floor the minimum rises to it and the caps only as far as reaching it needs:
    // a quadratic drift's 7 from 4 sectors of at most 2 keeps the cap, from 2 sectors raises it to 4.
    void searchRisesOnlyAsFarAsTheFloorNeeds_data()
    {
        QTest::addColumn<int>("sectors");
        QTest::addColumn<int>("each");
        QTest::addColumn<int>("runEach");
        // The cap per sector becomes the floor divided by the sectors, rounded up: 7 / 2 gives 4,
        // and the single sector of the last row takes all 7. Four sectors of 2 already allow 8, so
        // nothing changes there.
        QTest::newRow("4 sectors of at most 2") << 4 << 2 << 2;
        QTest::newRow("2 sectors of at most 2") << 2 << 2 << 4;
        QTest::newRow("1 sector of at most 3") << 1 << 3 << 7;
    }
    void searchRisesOnlyAsFarAsTheFloorNeeds()
    {
        QFETCH(int, sectors);
        QFETCH(int, each);
        QFETCH(int, runEach);
        const std::vector<Ov3DPoint> points = field(300, 7, 500000.0, 4100000.0, 10000.0);
        const OvEstimatorSamples list = samples(points);
        auto p = gridParam<OvEstKrigParam>(500000.0, 510000.0, 4100000.0, 4110000.0, 21, 21);
        p->SetVarioVector(model(OvVario::eSpherical, 300.0, 4000.0));
        p->driftType = OvEstKrigParam::eQuadraticDrift;
        p->sectorCount = sectors;
        p->maxEmptySectors = quint64(sectors);
        p->maxDataPerSector = quint64(each);
        // Already above the floor of 7, so the overall maximum is expected to stay at 16 in each
        // row.
        p->maxDataAll = 16;
        p->minDataAll = 2;
        p->radius1 = p->radius2 = 20000;
        OvEstKrig est;
        est.SetParameter(std::move(p));
        est.SetSampleList(&list);
        const OvEstGridSearcherParam* used = est.GetSearchParam();
        QCOMPARE(used->minDataAll, quint64(7));
        QCOMPARE(used->maxDataAll, quint64(16));
        QCOMPARE(used->maxDataPerSector, quint64(runEach));
        // Inside, each node keeps the caps; every node reaches the floor, one beside the edge with
        // the nearest samples the caps passed over.
        std::vector<Ov3DPoint> found;
        for (int r = 0; r <= 20; ++r) {
            for (int c = 0; c <= 20; ++c) {
                QVERIFY(est.SearchNeighbors(500000.0 + 500.0 * c, 4100000.0 + 500.0 * r, found, true));
                QVERIFY(found.size() >= 7);
                // These nodes are at least 2500 m from the edge. The product is 8, 8 and 7 for the
                // three rows, so with the minimum of 7 they hold 7 or 8 samples, and exactly 7
                // with one sector. Nodes nearer the edge may exceed the caps.
                if (r > 4 && r < 16 && c > 4 && c < 16)
                    QVERIFY2(found.size() <= size_t(sectors * runEach),
                             qPrintable(QStringLiteral("node %1, %2: %3").arg(c).arg(r).arg(found.size())));
            }
        }
    }

    // As many samples as a drift's terms are kriged whole: the estimate is the drift's polynomial
    // through them (a plane through 3, a quadratic through 6), solved here on its own.
    void driftOfAsManySamplesAsTermsIsTheirPolynomial_data()
    {
        QTest::addColumn<int>("drift");
        QTest::newRow("linear drift of 3 samples") << int(OvEstKrigParam::eLinearDrift);
        QTest::newRow("quadratic drift of 6 samples") << int(OvEstKrigParam::eQuadraticDrift);
    }
    void driftOfAsManySamplesAsTermsIsTheirPolynomial()
    {
        QFETCH(int, drift);
        // With as many samples as drift terms the drift conditions alone fix the weights. The
        // variogram has no influence, and the result is the interpolating polynomial.
        const size_t n = drift == OvEstKrigParam::eLinearDrift ? 3 : 6;
        const std::vector<Ov3DPoint> points = field(n, 13, 500000.0, 4100000.0, 5000.0);
        const auto terms = [drift](double x, double y) {
            const double u = (x - 500000.0) / 1000.0, v = (y - 4100000.0) / 1000.0;
            std::vector<double> f{1.0, u, v};
            if (drift == OvEstKrigParam::eQuadraticDrift)
                f.insert(f.end(), {u * u, u * v, v * v});
            return f;
        };
        // One row per sample and one column per term, which is square because n equals the number
        // of terms. The unknowns are the polynomial's coefficients, not kriging weights. Samples
        // that fail to determine the polynomial, such as 3 on a line, would make it unsolvable.
        std::vector<std::vector<double>> a;
        std::vector<double> b;
        for (const Ov3DPoint& q : points) {
            a.push_back(terms(q.x, q.y));
            b.push_back(q.z);
        }
        const std::vector<double> c = solve(a, b);
        auto p = gridParam<OvEstKrigParam>(500000.0, 505000.0, 4100000.0, 4105000.0, 11, 11);
        p->SetVarioVector(model(OvVario::eSpherical, 300.0, 4000.0));
        p->driftType = drift;
        proposedSearch(*p);
        OvEstKrig est;
        est.SetParameter(std::move(p));
        const OvEstimatorSamples list = samples(points);
        est.SetSampleList(&list);
        QVERIFY(est.CannotEstimateReason().isEmpty());
        // The minimum is 3 or 6 here, not the 4 or 7 a drift asks for when more samples exist;
        // otherwise no node could ever gather enough.
        QCOMPARE(est.GetSearchParam()->minDataAll, quint64(n));
        for (int i = 0; i < 10; ++i) {
            const double x = 500000.0 + 470.0 * i + 35, y = 4105000.0 - 430.0 * i - 20;
            const std::vector<double> f = terms(x, y);
            double expected = 0;
            for (size_t k = 0; k < f.size(); ++k)
                expected += c[k] * f[k];
            const double z = est.Estimate(x, y);
            QVERIFY2(std::fabs(z - expected) <= 1e-7 * (1 + std::fabs(expected)),
                     qPrintable(QStringLiteral("node %1: %2 against %3").arg(i).arg(z, 0, 'g', 17).arg(expected, 0, 'g', 17)));
        }
    }

    // A quadratic drift whose nodes find their samples on one or two survey lines cannot be
    // determined there: those nodes are blank and counted, every other node is the quadratic the
    // samples lie on; a minimum that reaches a third line fills nearly every node.
    void undeterminedDriftIsBlankAndCounted()
    {
        const double x0 = 500000, y0 = 4100000;
        // The surface is itself a quadratic, so a determined quadratic drift must return it
        // exactly, and each filled node can be checked against the true value.
        const auto f = [&](double x, double y) {
            const double u = (x - x0) / 1000, v = (y - y0) / 1000;
            return 1200 + 12 * u - 5 * v + 0.8 * u * u - 0.3 * u * v + 0.5 * v * v;
        };
        const std::vector<Ov3DPoint> points = surveyLines(12, 50, x0, y0, 12000, 11000, f);
        const OvEstimatorSamples list = samples(points);
        // On one line y is constant, so y and y^2 are multiples of 1. On two lines y^2 is still a
        // combination of 1 and y, and the six terms stay dependent. A third line separates them,
        // which is why the larger minimum fills the grid.
        for (const bool larger : {false, true}) {
            auto p = gridParam<OvEstKrigParam>(x0, x0 + 12000, y0, y0 + 11000, 49, 45);
            p->SetVarioVector(model(OvVario::eSpherical, 300.0, 4000.0));
            p->driftType = OvEstKrigParam::eQuadraticDrift;
            proposedSearch(*p);
            if (larger)
                p->minDataAll = 32;
            // A new estimator for each pass, so the count of undetermined nodes belongs to that
            // pass alone.
            OvEstKrig est;
            OvTDataMatrix2D<double> grid;
            QVERIFY(runGrid(est, std::move(p), list, grid));
            quint64 blank = 0;
            for (quint32 r = 0; r < 45; ++r) {
                for (quint32 c = 0; c < 49; ++c) {
                    // At() takes the column first and the row second, the reverse of the loop
                    // order.
                    const double z = grid.At(c, r);
                    if (z == est.GetParameter()->targetInvalidValue) {
                        ++blank;
                        continue;
                    }
                    const double truth = f(x0 + 250.0 * c, y0 + 250.0 * r);
                    QVERIFY2(std::fabs(z - truth) <= 1e-6 * std::fabs(truth),
                             qPrintable(QStringLiteral("node %1, %2: %3 for %4").arg(c).arg(r).arg(z).arg(truth)));
                }
            }
            // Every search succeeds here: the blank nodes are those the drift was not determined at.
            QCOMPARE(undeterminedNodes(est), blank);
            // Of 49 x 45 = 2205 nodes, fewer than 110 may be blank with the larger minimum, and
            // more than 1102 must be with the proposed one. The lower bound ensures that the
            // undetermined case really occurs.
            if (larger)
                QVERIFY2(blank < 49 * 45 / 20, qPrintable(QString::number(blank)));
            else
                QVERIFY2(blank > 49 * 45 / 2, qPrintable(QString::number(blank)));
        }
    }

    // Multiplying the variogram by a constant changes no kriging estimate: ordinary
    // kriging's weights do not depend on it, nor simple kriging's once the sill scales
    // too. At map and degree coordinates and at every scale no node may blank.
    void scaleDoesNotChangeEstimates_data()
    {
        // A type of -1 is no kriging type: it tells the test to build the second estimator,
        // OvEstKriging, for which the drift and kind columns are ignored.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("drift");
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("y0");
        QTest::addColumn<double>("span");
        QTest::addColumn<int>("samples");
        const quint32 sph = OvVario::eSpherical, lin = OvVario::eLinear;
        const int ok = OvEstKrigParam::eOrdinary, sk = OvEstKrigParam::eSimple;
        for (const auto& at : {std::make_tuple("map", 500000.0, 4100000.0, 20000.0),
                               std::make_tuple("degrees", 30.0, 40.0, 0.05)}) {
            const char* where = std::get<0>(at);
            const double x0 = std::get<1>(at), y0 = std::get<2>(at), span = std::get<3>(at);
            QTest::addRow("ordinary, %s", where) << ok << 0 << sph << x0 << y0 << span << 120;
            QTest::addRow("simple, %s", where) << sk << 0 << sph << x0 << y0 << span << 120;
            QTest::addRow("universal linear, %s", where) << ok << 1 << sph << x0 << y0 << span << 120;
            QTest::addRow("universal quadratic, %s", where) << ok << 2 << sph << x0 << y0 << span << 120;
            QTest::addRow("ordinary linear model, %s", where) << ok << 0 << lin << x0 << y0 << span << 40;
            // The LU-solved second estimator, through its slope.
            QTest::addRow("second estimator, %s", where) << -1 << 0 << lin << x0 << y0 << span << 40;
        }
        // At this span the linear model's gammas reach about 2.8 million beside the 1s of the
        // weight condition, so even scale 1 has entries of very different size in one matrix.
        QTest::newRow("default linear model, map, 2000 km") << ok << 0 << lin << 500000.0 << 4100000.0 << 2e6 << 40;
    }
    void scaleDoesNotChangeEstimates()
    {
        QFETCH(int, type);
        QFETCH(int, drift);
        QFETCH(quint32, kind);
        QFETCH(double, x0);
        QFETCH(double, y0);
        QFETCH(double, span);
        QFETCH(int, samples);
        const std::vector<Ov3DPoint> points = field(size_t(samples), 7, x0, y0, span);
        const OvEstimatorSamples list = samples_(points);
        // Builds a new estimator for each scale and returns its 81 estimates, so nothing solved at
        // one scale can carry over to the next. Base class pointers let both estimators share the
        // code after the branches.
        const auto estimates = [&](double scale) {
            std::unique_ptr<OvEstimatorGrid> estimator;
            std::unique_ptr<OvEstGridSearcherParam> p;
            if (type < 0) {
                auto q = gridParam<OvEstKrigingParam>(x0, x0 + span, y0, y0 + span, 9, 9);
                q->variogramSlope = scale;
                p = std::move(q);
                estimator = std::make_unique<OvEstKriging>();
            } else {
                auto q = gridParam<OvEstKrigParam>(x0, x0 + span, y0, y0 + span, 9, 9);
                // The range follows the span, so the samples have the same correlation pattern in
                // metres and in degrees.
                q->SetVarioVector(scaledModel(kind, scale, span / 3));
                q->krigType = type;
                q->driftType = drift;
                p = std::move(q);
                estimator = std::make_unique<OvEstKrig>();
            }
            p->searchFlag = false;
            // Relative to the span for the same reason: 2e-5 on the map but 5e-11 in degrees. A
            // fixed tolerance that suits metres could merge distinct points in a field only 0.05
            // degrees wide.
            p->samePointTolerance = span * 1e-9;
            estimator->SetParameter(std::move(p));
            estimator->SetSampleList(&list);
            std::vector<double> z;
            for (int i = 0; i <= 8; ++i) {
                for (int j = 0; j <= 8; ++j)
                    z.push_back(estimator->Estimate(x0 + span * (0.03 + 0.12 * i), y0 + span * (0.05 + 0.115 * j)));
            }
            return z;
        };
        // The reference must lie within the field's values. That rules out blanks at scale 1, and
        // a node that blanks at another scale then misses the reference by far more than the
        // tolerance.
        const std::vector<double> reference = estimates(1.0);
        for (double z : reference)
            QVERIFY2(z > 90 && z < 210, qPrintable(QString::number(z)));
        for (double scale : {1e-6, 1e6, 1e12}) {
            const std::vector<double> z = estimates(scale);
            for (size_t i = 0; i < z.size(); ++i)
                QVERIFY2(std::fabs(z[i] - reference[i]) <= 1e-9 * std::fabs(reference[i]),
                         qPrintable(QStringLiteral("scale %1 node %2: %3 against %4")
                                        .arg(scale)
                                        .arg(i)
                                        .arg(z[i], 0, 'g', 17)
                                        .arg(reference[i], 0, 'g', 17)));
        }
    }

    // With every point the system is solved once; each node's estimate and deviation
    // still match the node's own textbook solve, and parallel rows match serial ones
    // bit for bit, with every point and with a search.
    void everyPointSolvedOncePerSet()
    {
        const std::vector<Ov3DPoint> points = field(150, 11, 500000.0, 4100000.0, 30000.0);
        const auto gamma = [](double d) { return d == 0 ? 0.0 : 40.0 + spherical(d, 400.0, 12000.0); };
        Krig k(points, model(OvVario::eSpherical, 400.0, 12000.0, 40.0));
        // Without a search each node has the same neighbours, so the matrix is the same for all of
        // them and only the right-hand side changes. This is what allows a single solution to
        // serve the whole set.
        k.param->searchFlag = false;
        k.param->createStdDevGrid = true;
        k.param->stdDevGridName = QStringLiteral("Top_KrigStdDev");
        k.estimator.SetParameter(k.param->Clone());
        k.estimator.SetSampleList(&k.list);
        const size_t n = points.size();
        for (int node = 0; node < 12; ++node) {
            const double x = 500000.0 + 2400.0 * node + 300.0, y = 4100000.0 + 29000.0 - 2300.0 * node;
            std::vector<std::vector<double>> a(n + 1, std::vector<double>(n + 1, 1.0));
            std::vector<double> b(n + 1, 1.0);
            for (size_t i = 0; i < n; ++i) {
                for (size_t j = 0; j < n; ++j)
                    a[i][j] = gamma(std::hypot(points[i].x - points[j].x, points[i].y - points[j].y));
                b[i] = gamma(std::hypot(points[i].x - x, points[i].y - y));
            }
            a[n][n] = 0;
            const std::vector<double> w = solve(a, b);
            double expected = 0, variance = w[n];
            for (size_t i = 0; i < n; ++i) {
                expected += w[i] * points[i].z;
                variance += w[i] * b[i];
            }
            double deviation = 0;
            const double z = k.estimator.Estimate(x, y, deviation);
            QVERIFY2(std::fabs(z - expected) <= 1e-12 * std::fabs(expected),
                     qPrintable(QString::number((z - expected) / expected)));
            QVERIFY(std::fabs(deviation - std::sqrt(variance)) <= 1e-9 * std::sqrt(variance));
        }

        for (bool search : {false, true}) {
            auto p = gridParam<OvEstKrigParam>(500000.0, 530000.0, 4100000.0, 4130000.0, 37, 23);
            // The 16 nearest, or every point.
            useAllSamples(*p, 16, 1e7);
            // Written after the helper has filled in its settings, so the loop's choice is the one
            // that stands. The cloned parameters below inherit it.
            p->searchFlag = search;
            p->SetVarioVector(model(OvVario::eExponential, 10.0, 5000.0, 1.0));
            p->driftType = OvEstKrigParam::eLinearDrift;
            OvTDataMatrix2D<double> serial, parallel;
            for (OvTDataMatrix2D<double>* m : {&serial, &parallel}) {
                OvEstKrig estimator;
                estimator.SetParameter(p->Clone());
                estimator.SetSampleList(&k.list);
                // The matrix and the estimator have to agree on the value that marks a blank node.
                m->invalidValue = p->targetInvalidValue;
                m->Create(37, 23);
                OvGridRowRunner runner;
                // The first pass runs on one thread and the second on four. Each has its own
                // estimator, so the serial run leaves nothing behind for the parallel one.
                runner.threadCount = m == &serial ? 1 : 4;
                QCOMPARE(runner.Run(estimator, *p, *m), OvGridRowRunner::Outcome::eDone);
            }
            QCOMPARE(std::memcmp(serial.data.get(), parallel.data.get(), serial.GetCellCount() * sizeof(double)), 0);
            // Only the serial grid is checked, since the parallel one has just been shown to be
            // identical.
            for (size_t i = 0; i < serial.GetCellCount(); ++i)
                QVERIFY2(serial.data[i] > 90 && serial.data[i] < 210, qPrintable(QString::number(serial.data[i])));
        }
    }

    // The second estimator: a nearer neighbour on the same side screens a farther one.
    void secondKrigingScreens()
    {
        // With a linear variogram the weights are 0.5, 0.5 and 0, so the estimate is (10 + 20) / 2
        // = 15. The far sample is 1000 so that any weight leaking to it shows: 1% would move the
        // result by nearly 10.
        OvEstimatorSamples list = samples({{1, 0, 10}, {-1, 0, 20}, {2, 0, 1000}});
        OvEstKriging est;
        auto p = gridParam<OvEstKrigingParam>(-3, 3, -3, 3, 7, 7);
        useAllSamples(*p, 3);
        est.SetParameter(std::move(p));
        est.SetSampleList(&list);
        QVERIFY(std::fabs(est.Estimate(0, 0) - 15.0) < 1e-9);
        OvEstimatorSamples one = samples({{1, 1, 4}});
        auto q = gridParam<OvEstKrigingParam>(-3, 3, -3, 3, 7, 7);
        useAllSamples(*q, 1);
        // The same estimator is reused with a new parameter and list. Both are replaced before the
        // next estimate, so the single sample gets the full weight and returns its own z.
        est.SetParameter(std::move(q));
        est.SetSampleList(&one);
        QCOMPARE(est.Estimate(0, 0), 4.0);
        // Nodes sharing a neighbour list share its decomposition: the values are those of
        // an estimator that decomposes for that node alone.
        const std::vector<Ov3DPoint> points = randomPoints(30, 5, -3, 3, -3, 3);
        OvEstimatorSamples many = samples(points);
        auto all = gridParam<OvEstKrigingParam>(-3, 3, -3, 3, 7, 7);
        // Using all 30 points gives each node the same neighbour list, which is the case where a
        // decomposition can be shared.
        all->searchFlag = false;
        est.SetParameter(all->Clone());
        est.SetSampleList(&many);
        // est keeps its state over the three nodes while fresh starts anew for each. QCOMPARE on
        // doubles allows a tiny relative difference, so this does not demand identical bits.
        for (double x : {-2.5, 0.1, 1.7}) {
            OvEstKriging fresh;
            fresh.SetParameter(all->Clone());
            fresh.SetSampleList(&many);
            QCOMPARE(est.Estimate(x, 0.3), fresh.Estimate(x, 0.3));
        }
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a .cpp file,
// and its meta-object code has to be compiled where the class is visible.
OV_DATA_TEST_MAIN(TestKriging)
#include "tst_kriging.moc"
