/*
 * Checks how one triangle is interpolated linearly into the nodes of a matrix, and which points
 * count as inside a triangle. The interpolation tests build their own Grid, set options through
 * its param pointer if needed, call InterpolateTriangle and then compare cells with the plane
 * through the three vertices or with kBlank. No state passes from one test to the next, so their
 * order is free. The last test covers parameter validity and the value returned when no triangle
 * can be formed.
 */
#include "OvDataTestFixture.h"
#include "OvEstLinearTriangulation.h"
#include "OvGriddingTestSupport.h"

#include <QtTest>

using namespace OvGriddingTest;

namespace {
constexpr double kBlank = 1.70141e38;

// The estimator over a 0..10 grid of spacing 1 (11 x 11 nodes) and a blank matrix.
struct Grid
{
    OvEstLinearTriangulation estimator;
    OvTDataMatrix2D<double> matrix;
    // Not owned here: the parameter belongs to the estimator once it is moved in, and tests change
    // options through this pointer.
    OvEstLinearTriangulationParam* param;

    explicit Grid(double x0 = 0, double x1 = 10, quint64 nx = 11, quint64 ny = 11)
    {
        auto p = gridParam<OvEstLinearTriangulationParam>(x0, x1, 0, 10, nx, ny);
        // Taken before the move, because p is empty afterwards.
        param = p.get();
        estimator.SetParameter(std::move(p));
        // Set before Create so that new cells hold kBlank; written() and the blank checks compare
        // with it exactly.
        matrix.invalidValue = kBlank;
        matrix.Create(static_cast<quint32>(nx), static_cast<quint32>(ny));
    }
    int written() const
    {
        int n = 0;
        for (size_t i = 0; i < matrix.GetCellCount(); ++i)
            n += matrix.data[i] != kBlank;
        return n;
    }
};
} // namespace

class TestTriangulation : public QObject
{
    Q_OBJECT

private slots:
    // The plane x + 2y at every node with x + y <= 10, the hypotenuse included.
    void planeOnNodes()
    {
        Grid g;
        // The vertices fix the plane z = x + 2y, so node (3, 4) must get 3 + 8 = 11.
        QVERIFY(g.estimator.InterpolateTriangle({0, 0, 0}, {10, 0, 10}, {0, 10, 20}, g.matrix));
        for (int r = 0; r <= 10; ++r) {
            for (int c = 0; c <= 10; ++c) {
                const double v = g.matrix.At(c, r);
                if (c + r <= 10)
                    QVERIFY(std::fabs(v - (c + 2.0 * r)) < 1e-12);
                else
                    QCOMPARE(v, kBlank);
            }
        }
    }

    void edgeLimit_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<double>("limit");
        QTest::addColumn<bool>("xyz");
        QTest::addColumn<int>("written");
        // The longest side in x and y is the hypotenuse, sqrt(200) = 14.14, so 12 rejects the
        // triangle and 15 accepts it. The 66 nodes are 11 + 10 + ... + 1.
        QTest::newRow("limit 12") << true << 12.0 << false << 0;
        QTest::newRow("limit 15") << true << 15.0 << false << 66;
        // With z included, the side from (0, 0, 0) to (0, 10, 20) is sqrt(500) = 22.36 long, which
        // exceeds 15.
        QTest::newRow("limit 15, xyz length") << true << 15.0 << true << 0;
        QTest::newRow("limit 0 disables") << true << 0.0 << false << 66;
        QTest::newRow("filter off") << false << 12.0 << false << 66;
    }
    void edgeLimit()
    {
        QFETCH(bool, on);
        QFETCH(double, limit);
        QFETCH(bool, xyz);
        QFETCH(int, written);
        Grid g;
        g.param->edgeLengthLimitOn = on;
        g.param->edgeLengthLimit = limit;
        g.param->xyzEdgeLength = xyz;
        // The call returns true even when the limit drops the triangle, so the node count is what
        // tells the rows apart.
        QVERIFY(g.estimator.InterpolateTriangle({0, 0, 0}, {10, 0, 10}, {0, 10, 20}, g.matrix));
        QCOMPARE(g.written(), written);
    }

    // A triangle reaching past the grid is clipped to it, not skipped.
    void clippedAtTheBorder()
    {
        Grid g;
        QVERIFY(g.estimator.InterpolateTriangle({-5, -5, 0}, {20, -5, 25}, {-5, 20, 50}, g.matrix));
        // z = (x + 5) + 2 (y + 5) over the whole grid part with x + y <= 15.
        QCOMPARE(g.matrix.At(10, 5), 10 + 5 + 2.0 * 10);
        QCOMPARE(g.matrix.At(0, 0), 15.0);
        // Here x + y = 20 lies past the sloping side at 15, so the node stays blank although it is
        // within the triangle's bounding box.
        QCOMPARE(g.matrix.At(10, 10), kBlank);
        Grid outside;
        // A triangle with no part on the grid gives false and writes nothing.
        QVERIFY(!outside.estimator.InterpolateTriangle({20, 20, 0}, {30, 20, 0}, {20, 30, 0}, outside.matrix));
        QCOMPARE(outside.written(), 0);
    }

    void degenerateAndSingleColumn()
    {
        Grid g;
        // The three points lie on one line, so there is no area and no plane to solve for.
        QVERIFY(!g.estimator.InterpolateTriangle({0, 0, 0}, {5, 5, 1}, {10, 10, 2}, g.matrix));
        QCOMPARE(g.written(), 0);
        // One column at x = 4: spacing 0, covered where the triangle spans it.
        Grid column(4, 4, 1, 11);
        QVERIFY(column.estimator.InterpolateTriangle({0, 0, 0}, {10, 0, 10}, {0, 10, 20}, column.matrix));
        QCOMPARE(column.matrix.At(0, 3), 4 + 6.0);
        // At x = 4 the triangle ends at y = 6, so row 7 is not covered.
        QCOMPARE(column.matrix.At(0, 7), kBlank);
    }

    void pointInTriangle_data()
    {
        QTest::addColumn<double>("px");
        QTest::addColumn<double>("py");
        QTest::addColumn<bool>("inside");
        QTest::newRow("interior") << 2.0 << 2.0 << true;
        QTest::newRow("vertex") << 10.0 << 0.0 << true;
        QTest::newRow("edge") << 5.0 << 0.0 << true;
        QTest::newRow("hypotenuse") << 5.0 << 5.0 << true;
        QTest::newRow("outside") << 6.0 << 6.0 << false;
        // The point is in line with an edge but past its end, so a zero cross product alone must
        // not count as inside.
        QTest::newRow("beyond a vertex on its edge line") << 12.0 << 0.0 << false;
    }
    void pointInTriangle()
    {
        QFETCH(double, px);
        QFETCH(double, py);
        QFETCH(bool, inside);
        QCOMPARE(PointInTriangle(px, py, 0, 0, 10, 0, 0, 10), inside);
        // The same triangle with its vertices in the opposite order: the answer must not depend on
        // orientation.
        QCOMPARE(PointInTriangle(px, py, 0, 0, 0, 10, 10, 0), inside);
    }

    void parameterRules()
    {
        OvEstLinearTriangulationParam p;
        p.dataLimit.SetLimit(0, 0, 0, 1, 1, 1);
        QVERIFY(p.IsValid());
        p.anisotropyRatio = 0;
        QVERIFY(!p.IsValid());
        OvEstLinearTriangulation est;
        auto q = gridParam<OvEstLinearTriangulationParam>(0, 1, 0, 1, 2, 2);
        q->targetInvalidValue = -5;
        est.SetParameter(std::move(q));
        // One sample cannot form a triangle, so even at the sample's own position the result is
        // targetInvalidValue, not 1.
        OvEstimatorSamples list = samples({{0, 0, 1}});
        est.SetSampleList(&list);
        QCOMPARE(est.Estimate(0, 0), -5.0);
    }
};

OV_DATA_TEST_MAIN(TestTriangulation)
#include "tst_triangulation.moc"
