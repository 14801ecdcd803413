/*
 * Checks the camera's numbers without a GL context: defaults, switching between projections,
 * zooming, panning, copying and the model-view matrix, plus the coordinate text of the scene
 * manager. Matrices are arrays of 16 doubles in column-major order, and toEye() applies them to
 * points on the CPU, so expected positions can be worked out by hand. Several expected values
 * repeat a shortened pi, because the tolerances are tight enough to tell the difference.
 */
#include "OvGlCamera.h"
#include "OvGlSceneObjectsMgr.h"

#include <QtTest>

#include <cmath>

namespace {

// Fills m column by column. At 90 degrees the first column is about (0, 0, -1), so +x turns to -z
// while y stays put.
void rotationAboutY(double degrees, double* m)
{
    const double a = degrees * M_PI / 180.0;
    const double r[16] = {std::cos(a), 0, -std::sin(a), 0, 0, 1, 0, 0, std::sin(a), 0, std::cos(a), 0, 0, 0, 0, 1};
    std::copy(r, r + 16, m);
}

// The eye-space position of a scene point.
void toEye(const double* m, const double* p, double* out)
{
    // Elements 12 to 14 hold the translation. The bottom row is ignored, so this only suits
    // matrices without a perspective part.
    for (int row = 0; row < 3; ++row)
        out[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
}

} // namespace

class TestCamera : public QObject
{
    Q_OBJECT

private slots:
    // The status read-out keeps map coordinates to the centimetre and small ones exact.
    void coordinateReadOut_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<QString>("text");
        // Six significant digits, the default of %g, would turn 4100691.23 into 4.10069e+06 and
        // lose the metres.
        QTest::newRow("utm") << 512345.67 << 4100691.23 << -1234.5 << " x:512345.67  y:4100691.23  z:-1234.5 ";
        QTest::newRow("degrees") << 12.3456789 << -0.000125 << 0.0 << " x:12.3456789  y:-0.000125  z:0 ";
        QTest::newRow("huge") << 1.5e20 << 2.0 << 3.0 << " x:1.5e+20  y:2  z:3 ";
    }

    void coordinateReadOut()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        QFETCH(QString, text);
        QCOMPARE(OvGlSceneObjectsMgr::CoordinateText(x, y, z), text);
    }

    void defaults()
    {
        OvGlCamera camera;
        QVERIFY(!camera.IsOrtho());
        QCOMPARE(camera.GetRadius(), 1.0);
        QCOMPARE(camera.GetFovy(), 60.0);
        double n = 0, f = 0;
        camera.GetPerspective(n, f);
        QCOMPARE(n, 0.0);
        QCOMPARE(f, 1000.0);
        double l, r, b, t;
        camera.GetOrthoRange(l, r, b, t, n, f);
        // The stored defaults have top -10 and bottom 10.
        QCOMPARE(QVector<double>({l, r, b, t, n, f}), QVector<double>({-10, 10, 10, -10, 0, 10}));
        double x, y, z;
        camera.GetLookingDirection(x, y, z);
        QCOMPARE(QVector<double>({x, y, z}), QVector<double>({0, 0, -1}));
        QCOMPARE(camera.GetAspect(), 1.0);
        // The identity rotation: the eye sits at (0, 0, 1) looking at the origin.
        double m[16];
        camera.ComputeModelView(m);
        const double origin[3] = {0, 0, 0};
        double eye[3];
        toEye(m, origin, eye);
        // Eye space looks down -z, so a point one radius ahead has z = -1.
        QCOMPARE(eye[2], -1.0);
    }

    void aspectAndPixelLength_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("ortho");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<double>("pixel");

        // Radius 10, fovy 60: perspective 2 × tan(30°) × 10 / height.
        const double t = std::tan(60.0 / 360.0 * 3.1415926);
        // About 0.0577 scene units per pixel: a visible height of 11.55 over 200 pixels.
        QTest::newRow("perspective") << 400 << 200 << false << 2.0 << 2 * t * 10 / 200;
        // Needs its own pi: the one used for the perspective row would shift this result by about
        // 1e-9, far beyond the 1e-12 tolerance.
        QTest::newRow("ortho") << 400 << 200 << true << 2.0 << 2 * std::tan(60.0 / 360.0 * 3.14159265) * 10 / 200;
        // A zero height must give these fallbacks rather than a division by zero.
        QTest::newRow("empty viewport") << 400 << 0 << false << 1.0 << 0.0;
    }

    void aspectAndPixelLength()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, ortho);
        QFETCH(double, aspect);
        QFETCH(double, pixel);
        OvGlCamera camera;
        camera.SetViewPort(0, 0, width, height);
        camera.SetRadius(10);
        if (ortho)
            camera.SetOrtho();
        QCOMPARE(camera.GetAspect(), aspect);
        QVERIFY(std::fabs(camera.GetPixelLength() - pixel) < 1e-12);
    }

    void orthoPerspectiveSwitch()
    {
        OvGlCamera camera;
        camera.SetViewPort(0, 0, 300, 100);
        camera.SetRadius(20);
        camera.SetOrtho();
        QVERIFY(camera.IsOrtho());
        // Half the height visible at distance 20, about 11.55; the 300 × 100 viewport makes the
        // half width three times that.
        const double h = std::tan(30.0 * 3.14159265 / 180.0) * 20;
        double l, r, b, t, n, f;
        camera.GetOrthoRange(l, r, b, t, n, f);
        QVERIFY(qFuzzyCompare(t, h));
        QVERIFY(qFuzzyCompare(b, -h));
        QVERIFY(qFuzzyCompare(r, 3 * h));
        // With radius 20, the near and far planes come out at a tenth of it and ten times it.
        QCOMPARE(n, 2.0);
        QCOMPARE(f, 200.0);
        // A second switch changes nothing.
        camera.SetRadius(7);
        // The changed radius makes a recalculation visible: radius 7 would give a top of about
        // 4.04 instead of 11.55.
        camera.SetOrtho();
        double t2;
        camera.GetOrthoRange(l, r, b, t2, n, f);
        QCOMPARE(t2, t);
        // Back: the radius comes from the ortho top.
        camera.SetPerspective();
        QVERIFY(!camera.IsOrtho());
        // The top of 11.55 divided by tan(30°) gives 20 again, replacing the 7 set in between.
        QVERIFY(qFuzzyCompare(camera.GetRadius(), 20.0));
        camera.SetRadius(5);
        // The camera is already in perspective, so the radius must not be derived from the ortho
        // range again.
        camera.SetPerspective();
        QCOMPARE(camera.GetRadius(), 5.0);
    }

    void zoom()
    {
        OvGlCamera camera;
        camera.SetRadius(8);
        camera.SetOrthoRange(-4, 4, -2, 2, 1, 50);
        // A factor of 2 halves both the radius and the ortho extents, so the two projections zoom
        // alike; near and far stay at 1 and 50.
        camera.Zoom(2);
        QCOMPARE(camera.GetRadius(), 4.0);
        double l, r, b, t, n, f;
        camera.GetOrthoRange(l, r, b, t, n, f);
        QCOMPARE(QVector<double>({l, r, b, t, n, f}), QVector<double>({-2, 2, -1, 1, 1, 50}));
    }

    void moveScene_data()
    {
        QTest::addColumn<int>("x0");
        QTest::addColumn<int>("y0");
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y1");
        QTest::addColumn<double>("tx");
        QTest::addColumn<double>("ty");

        // Viewport 200 × 100, radius 10: the visible height is 2 tan(30°) × 10 (pi 3.14159).
        const double height = std::tan(60.0 / 360.0 * 3.14159) * 2 * 10;
        QTest::newRow("no motion") << 5 << 5 << 5 << 5 << 0.0 << 0.0;
        // The visible width is twice the height, about 23.09, so 10 of 200 pixels move the scene
        // by about 1.155.
        QTest::newRow("right") << 0 << 0 << 10 << 0 << 10.0 / 200 * 2 * height << 0.0;
        // Window y grows downwards, so going from 50 to 0 is an upward drag and gives a positive
        // shift of about 5.77.
        QTest::newRow("up on screen") << 0 << 50 << 0 << 0 << 0.0 << 50.0 / 100 * height;
    }

    void moveScene()
    {
        QFETCH(int, x0);
        QFETCH(int, y0);
        QFETCH(int, x1);
        QFETCH(int, y1);
        QFETCH(double, tx);
        QFETCH(double, ty);
        OvGlCamera camera;
        camera.SetViewPort(0, 0, 200, 100);
        camera.SetRadius(10);
        camera.MoveScene(x0, y0, x1, y1);
        QVERIFY(std::fabs(camera.GetXTranslation() - tx) < 1e-12);
        QVERIFY(std::fabs(camera.GetYTranslation() - ty) < 1e-12);
        QCOMPARE(camera.GetZTranslation(), 0.0);
    }

    void rotationAndCopy()
    {
        OvGlCamera camera;
        double before[16];
        std::copy(camera.GetRotateMatrix(), camera.GetRotateMatrix() + 16, before);
        // A null matrix must be ignored and leave the current rotation in place.
        camera.SetRotateMatrix(nullptr);
        QVERIFY(std::equal(before, before + 16, camera.GetRotateMatrix()));

        double turned[16];
        rotationAboutY(90, turned);
        camera.SetRotateMatrix(turned);
        double x, y, z;
        camera.GetUpDirection(x, y, z);
        // Comparing vectors is exact, so the tiny remainder of cos(90°), about 6e-17, must not
        // leak into the up direction.
        QCOMPARE(QVector<double>({x, y, z}), QVector<double>({0, 1, 0}));
        camera.SetViewPort(1, 2, 30, 40);
        camera.SetOrtho();
        // Writes through the returned pointer into the camera's own matrix; the 9 is a marker that
        // Copy() has to carry over.
        camera.GetModelViewMatrix()[3] = 9;
        OvGlCamera copy;
        copy.Copy(camera);
        QVERIFY(copy.IsOrtho());
        QCOMPARE(copy.GetViewPort()[2], 30);
        QCOMPARE(copy.GetModelViewMatrix()[3], 9.0);
        QVERIFY(std::equal(turned, turned + 16, copy.GetRotateMatrix()));
    }

    // A scene far from the origin: the transform keeps sub-millimetre offsets exact.
    void farCoordinatesKeepPrecision()
    {
        OvGlCamera camera;
        // Single precision would be too coarse here: floats near 5.9 million are 0.5 apart, while
        // doubles are about 1e-9 apart, which the 1e-8 tolerance allows for.
        camera.SetAimAt(4788712.55, 5921003.25, 812.5);
        camera.SetRadius(100);
        camera.SetXTranslation(0.01);
        camera.SetScale(1, 1, 3);
        double m[16];
        camera.ComputeModelView(m);
        const double aim[3] = {4788712.55, 5921003.25, 812.5};
        double eye[3];
        toEye(m, aim, eye);
        // The aim point lands one radius ahead, at z = -100, moved sideways only by the x
        // translation of 0.01.
        QVERIFY(std::fabs(eye[0] - 0.01) < 1e-8);
        QVERIFY(std::fabs(eye[1]) < 1e-8);
        QVERIFY(std::fabs(eye[2] + 100) < 1e-8);
        // A point 1 mm east and 1 m above: scaled z about the aim point.
        const double near[3] = {4788712.551, 5921003.25, 813.5};
        toEye(m, near, eye);
        // The 0.01 translation plus the 0.001 offset; x is not scaled.
        QVERIFY(std::fabs(eye[0] - 0.011) < 1e-8);
        // The z scale of 3 turns 1 m above the aim point into 3 units towards the eye, so z is
        // -97.
        QVERIFY(std::fabs(eye[2] - (-100 + 3)) < 1e-8);
    }
};

QTEST_GUILESS_MAIN(TestCamera)
#include "tst_camera.moc"
