/*
 * Compares the attributes and curvatures that Factory computes with values known in another way:
 * closed formulas for planes and quadratics, a brute-force loop, and constants. A test builds a
 * source grid, chooses a window and gets the result through attribute() or curvature(). The window
 * size reads differently by kind: for dip and its relatives it counts nodes forward from the node,
 * for local variability it counts nodes centred on it, and for curvatures it is the reach to each
 * side. Matrices are addressed as At(column, row), while the functions that fill them take (row,
 * column).
 */
#include "OvUiTestFixture.h"

#include "OvStatSurfaceFactory.h"
#include "OvStatSurfaceParam.h"
#include "OvStatisticsTestSupport.h"

#include <QtTest>

#include <cmath>
#include <random>
#include <set>
#include <utility>

using Factory = OvStatSurfaceFactory;

namespace {

// The source's own invalidValue is passed on as the blank. Any status but Computed gives a
// default-constructed matrix, so a test that goes on to read nodes depends on the computation
// having succeeded.
OvTDataMatrix2D<double> attribute(Factory::EAttribute kind, const OvTDataMatrix2D<double>& source,
                                  const OvStatSurfaceParam& param)
{
    OvTDataMatrix2D<double> out;
    if (Factory::ComputeAttribute(kind, source, source.invalidValue, param, out) != Factory::Computed)
        return {};
    return out;
}

// Same contract as attribute(), for the curvature types.
OvTDataMatrix2D<double> curvature(Factory::ECurvatureType kind, const OvTDataMatrix2D<double>& source,
                                  const OvStatSurfaceParam& param)
{
    OvTDataMatrix2D<double> out;
    if (Factory::ComputeCurvature(kind, source, source.invalidValue, param, out) != Factory::Computed)
        return {};
    return out;
}

// dx and dy are whole numbers, the factor per node in each direction. A double argument, such as
// the spacing of 25 used further down, is converted to int.
OvStatSurfaceParam window(int width, int height, int dx = 12, int dy = 12)
{
    OvStatSurfaceParam param;
    param.width = width;
    param.height = height;
    param.dx = dx;
    param.dy = dy;
    return param;
}

} // namespace

class TestAttributes : public QObject
{
    Q_OBJECT

private slots:
    // z = k c: the forward window of 3 columns sees a drop of 2k over 3 nodes of factor 12.
    void planeAlongColumns_data()
    {
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("azimuth");
        // Ground that rises along +x dips towards -x, at 180 degrees; the falling case dips along
        // +x, at 0. The expected number is 7.3e-12 short of 180, far inside the tolerance of 1e-9.
        QTest::newRow("rising") << 2.5 << 179.9999999999927;
        QTest::newRow("falling") << -1.5 << 0.0;
        // Depths in kilometres over map metres: 5e-7 a metre, 6e-6 a node of 12 m, is no level ground.
        QTest::newRow("rising 5e-7 a metre") << 6e-6 << 179.9999999999927;
        QTest::newRow("falling 5e-7 a metre") << -6e-6 << 0.0;
    }
    void planeAlongColumns()
    {
        QFETCH(double, k);
        QFETCH(double, azimuth);
        const auto plane = ovMatrixOf(6, 9, [k](int, int c) { return k * c; });
        const auto param = window(3, 3);
        const auto dip = attribute(Factory::AttrDip, plane, param);
        const auto azi = attribute(Factory::AttrDipAzimuth, plane, param);
        const auto strike = attribute(Factory::AttrStrike, plane, param);
        const auto throwMap = attribute(Factory::AttrThrowMap, plane, param);
        for (int r = 0; r < 6; ++r) {
            // The last start column is 5, whose window ends at column 7 and so stays clear of the
            // last column, 8.
            for (int c = 0; c <= 9 - 4; ++c) {
                // With k = 2.5 this is 5 / 36 = 0.1389. With k = 6e-6 it is 3.3e-7, still hundreds
                // of times the tolerance, so a dip rounded down to 0 would fail.
                QVERIFY(std::fabs(dip.At(c, r) - 2 * std::fabs(k) / 36) < 1e-9);
                QVERIFY(std::fabs(azi.At(c, r) - azimuth) < 1e-9);
                // Strike is the azimuth plus 90, modulo 180: 180 gives 270 and then 90, and 0
                // gives 90, so one expected number serves rising and falling ground.
                QVERIFY(std::fabs(strike.At(c, r) - 89.99999999999635) < 1e-9);
                // The throw is the plain drop across the window, 5 for k = 2.5, with no division
                // by the spacing.
                QVERIFY(std::fabs(throwMap.At(c, r) - 2 * std::fabs(k)) < 1e-9);
            }
        }
    }

    // A plane a x + b y over rows that go north: the slope from the analytic gradient
    // (the forward window spans W - 1 intervals over W nodes) and the downslope direction
    // counter-clockwise from +x.
    void planeGradient_data()
    {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("azimuth");
        QTest::newRow("up east") << 1.0 << 0.0 << 180.0;
        QTest::newRow("up west") << -1.0 << 0.0 << 0.0;
        // The azimuth points down the slope, so ground that rises to the north dips at -90.
        QTest::newRow("up north") << 0.0 << 1.0 << -90.0;
        QTest::newRow("up south") << 0.0 << -1.0 << 90.0;
        QTest::newRow("up north-east") << 2.0 << 2.0 << -135.0;
        QTest::newRow("up south-east") << 3.0 << -3.0 << 135.0;
    }
    void planeGradient()
    {
        QFETCH(double, alpha);
        QFETCH(double, beta);
        QFETCH(double, azimuth);
        const int w = 4, h = 4, dx = 5, dy = 5;
        const auto plane = ovMatrixOf(20, 20, [&](int r, int c) { return alpha * c + beta * r; });
        const auto param = window(w, h, dx, dy);
        // Four nodes have three intervals but are divided by four spacings: alpha = 1 gives -3 /
        // 20 = -0.15. With alpha = beta = 2 both terms are -0.3 and the dip is 0.4243.
        const double p = -alpha * (w - 1) / double(dx * w);
        const double q = -beta * (h - 1) / double(dy * h);
        const auto dip = attribute(Factory::AttrDip, plane, param);
        const auto azi = attribute(Factory::AttrDipAzimuth, plane, param);
        // Starts run to 15, and a window of 4 from there ends at 18, one short of the last row and
        // column.
        for (int r = 0; r < 20 - h; ++r) {
            for (int c = 0; c < 20 - w; ++c) {
                QVERIFY(std::fabs(dip.At(c, r) - std::hypot(p, q)) < 1e-12);
                QVERIFY(std::fabs(azi.At(c, r) - azimuth) < 1e-9);
            }
        }
    }

    // Level ground: no dip, no throw, no variability; it dips nowhere, so its azimuth and strike are
    // blank (an azimuth of 0 would read as due east).
    void flatSurface()
    {
        const auto flat = ovMatrixOf(7, 8, [](int, int) { return 42.0; });
        const auto param = window(3, 3);
        // Reflectance is the exception on level ground: it is not 0 but the square root of one
        // half.
        QCOMPARE(attribute(Factory::AttrLambertian, flat, param).At(3, 3), 0.7071067811865488);
        for (auto kind : {Factory::AttrDip, Factory::AttrThrowMap, Factory::AttrLocalVariability,
                          Factory::AttrSecondDerivative}) {
            // QCOMPARE's tolerance for doubles is relative, so against 0.0 it accepts nothing but
            // zero. A tiny rounding residue would fail here.
            const auto out = attribute(kind, flat, param);
            for (size_t i = 0; i < out.GetCellCount(); ++i)
                QCOMPARE(out.data[i], 0.0);
        }
        for (auto kind : {Factory::AttrDipAzimuth, Factory::AttrStrike}) {
            const auto out = attribute(kind, flat, param);
            for (size_t i = 0; i < out.GetCellCount(); ++i)
                QCOMPARE(out.data[i], kTestBlank);
        }
    }

    void localVariabilityAndSecondDerivative()
    {
        // The values are 1 to 9 with mean 5. Their squared deviations add up to 60, and 60 / 8 =
        // 7.5 is the sample variance.
        const auto nine = ovMatrixOf(3, 3, [](int r, int c) { return 1.0 + 3 * r + c; });
        const auto variability = attribute(Factory::AttrLocalVariability, nine, window(3, 3));
        const auto derivative = attribute(Factory::AttrSecondDerivative, nine, window(3, 3));
        const auto bumpy = ovMatrixOf(3, 3, [](int r, int c) { return double((r * 7 + c * 3) % 5) + r * c; });
        const auto bumpyDerivative = attribute(Factory::AttrSecondDerivative, bumpy, window(3, 3));
        // Four times the centre minus its four neighbours: 4 * 1 - 3 - 4 - 2 - 5 = -10. The sum is
        // not divided by the spacing of 12, and it is positive where the centre stands above its
        // neighbours.
        const double centre = 4 * bumpy.At(1, 1) - bumpy.At(1, 0) - bumpy.At(1, 2) - bumpy.At(0, 1) - bumpy.At(2, 1);
        // In a 3 x 3 grid just the middle node has a complete window, and the other eight take
        // over its value.
        for (size_t i = 0; i < 9; ++i) {
            QCOMPARE(variability.data[i], 7.5);
            QCOMPARE(derivative.data[i], 0.0);
            QCOMPARE(bumpyDerivative.data[i], centre);
        }
    }

    // Brute force: the sample variance of every centred window, blank when it holds a blank.
    void localVariabilityBruteForce()
    {
        const auto source = ovRandomMatrix(70, 40, 7, 150);
        const auto param = window(5, 7);
        const auto out = attribute(Factory::AttrLocalVariability, source, param);
        // The window is 5 wide and 7 high, 35 nodes, so it reaches 2 columns and 3 rows to each
        // side of its centre.
        const int hr = 3, hc = 2;
        for (int r = hr; r < 70 - hr; ++r) {
            for (int c = hc; c < 40 - hc; ++c) {
                double sum = 0;
                int n = 0;
                bool blank = false;
                for (int i = r - hr; i <= r + hr; ++i)
                    for (int j = c - hc; j <= c + hc; ++j) {
                        // A blank also enters the sum, but that sum is thrown away below because
                        // such a window is expected to be blank as a whole.
                        blank = blank || source.At(j, i) == kTestBlank;
                        sum += source.At(j, i);
                        ++n;
                    }
                if (blank) {
                    QCOMPARE(out.At(c, r), kTestBlank);
                    continue;
                }
                double squares = 0;
                for (int i = r - hr; i <= r + hr; ++i)
                    for (int j = c - hc; j <= c + hc; ++j)
                        squares += (source.At(j, i) - sum / n) * (source.At(j, i) - sum / n);
                // The divisor is n - 1 = 34, the sample variance. The tolerance is relative, about
                // twelve digits.
                QVERIFY(std::fabs(out.At(c, r) - squares / (n - 1)) <= 1e-12 * std::fabs(squares / (n - 1)));
            }
        }
        // Nodes without a complete window copy the nearest one that has it: column 0 takes column
        // 2, column 39 takes 37, and row 0 takes row 3.
        QCOMPARE(out.At(0, 10), out.At(hc, 10));
        QCOMPARE(out.At(39, 10), out.At(39 - hc, 10));
        QCOMPARE(out.At(5, 0), out.At(5, hr));
    }

    void oneBlankBlanksThreeDipNodes()
    {
        const int rows = 12, cols = 14, w = 3, h = 4, r0 = 6, c0 = 8;
        auto source = ovMatrixOf(rows, cols, [](int r, int c) { return r * 0.5 + c * c * 0.1; });
        // The blank is at row 6, column 8. A forward window reads the node itself, the node w - 1
        // = 2 columns on and the node h - 1 = 3 rows on.
        source.At(c0, r0) = kTestBlank;
        const auto dip = attribute(Factory::AttrDip, source, window(w, h));
        std::set<std::pair<int, int>> blanks;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (dip.At(c, r) == kTestBlank)
                    blanks.insert({r, c});
        // The pairs are (row, column): the node (6, 8) itself, (6, 6), whose row end meets the
        // blank, and (3, 8), whose column end does. Nodes whose window merely passes over the
        // blank keep a value.
        const std::set<std::pair<int, int>> expected = {{r0, c0}, {r0, c0 - w + 1}, {r0 - h + 1, c0}};
        QCOMPARE(blanks, expected);
    }

    // A node blank in the source is blank in every attribute, under every window: a blank corner
    // that windows moved back inside the grid pass over, one blank node beside the last row and
    // column, and blanks scattered near a large grid's last rows and columns.
    void blankNodesStayBlank_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        // Selects the pattern of blanks: 0 the 3 x 3 corner, 1 a single node, 2 scattered ones.
        QTest::addColumn<int>("blanks");
        QTest::newRow("12 x 14, last 3 x 3 corner blank, window 4 x 4") << 12 << 14 << 4 << 4 << 0;
        QTest::newRow("one blank at (rows - 2, cols - 2), window 3 x 3") << 9 << 11 << 3 << 3 << 1;
        QTest::newRow("200 x 150, blanks near the last rows and columns, 5 x 3") << 200 << 150 << 5 << 3 << 2;
    }
    void blankNodesStayBlank()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, blanks);
        auto source = ovMatrixOf(rows, cols, [](int r, int c) { return 500 + 0.3 * r * r - 0.2 * c + 0.01 * r * c; });
        // The fixed seed gives the same pattern on each run. The generator is drawn from just for
        // nodes in the last six rows or columns, because the position is tested first.
        std::mt19937 random(11);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const bool blank = blanks == 0 ? (r >= rows - 3 && c >= cols - 3)
                                   : blanks == 1 ? (r == rows - 2 && c == cols - 2)
                                                 : ((r >= rows - 6 || c >= cols - 6) && random() % 7 == 0);
                if (blank)
                    source.At(c, r) = kTestBlank;
            }
        }
        const auto check = [&](const OvTDataMatrix2D<double>& out, const QString& what) {
            // Comes before the node checks, because an empty result would have no nodes to read. A
            // failed check inside this lambda leaves the lambda alone; the test is marked failed
            // and goes on with the next kind.
            QCOMPARE(out.GetCellCount(), source.GetCellCount());
            int seen = 0;
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < cols; ++c) {
                    if (source.At(c, r) != kTestBlank)
                        continue;
                    ++seen;
                    QVERIFY2(out.At(c, r) == kTestBlank, qPrintable(QStringLiteral("%1 at %2, %3: %4").arg(what).arg(c).arg(r).arg(out.At(c, r))));
                }
            }
            // Guards against a pass in which no source node was blank and nothing was compared.
            QVERIFY(seen > 0);
        };
        for (auto kind : {Factory::AttrDip, Factory::AttrDipAzimuth, Factory::AttrStrike, Factory::AttrLambertian,
                          Factory::AttrThrowMap, Factory::AttrLocalVariability, Factory::AttrSecondDerivative})
            check(attribute(kind, source, window(w, h)), QStringLiteral("attribute %1").arg(int(kind)));
        // Relies on the curvature types being numbered without gaps from Contour to Strike. A type
        // added after Strike would not be covered.
        for (int kind = Factory::Contour; kind <= Factory::Strike; ++kind)
            check(curvature(Factory::ECurvatureType(kind), source, window(w, h)), QStringLiteral("curvature %1").arg(kind));
    }

    // The last row and column copy the ones before; a node whose window lies inside the grid does
    // not change where the grid's last row and column do.
    void lastRowAndColumn()
    {
        auto source = ovRandomMatrix(9, 11, 3, 1000);
        for (auto kind : {Factory::AttrDip, Factory::AttrDipAzimuth, Factory::AttrStrike, Factory::AttrLambertian,
                          Factory::AttrThrowMap}) {
            // The grid has 9 rows and 11 columns, so row 8 must repeat row 7 and column 10 must
            // repeat column 9.
            const auto out = attribute(kind, source, window(3, 3));
            for (int c = 0; c < 11; ++c)
                QCOMPARE(out.At(c, 8), out.At(c, 7));
            for (int r = 0; r < 9; ++r)
                QCOMPARE(out.At(10, r), out.At(9, r));
        }
        // Only the last row and column get new values, and those are far outside the random range
        // of -50 to 50, so any use of them would show.
        auto changed = source;
        for (int c = 0; c < 11; ++c)
            changed.At(c, 8) = 1000.0 + c;
        for (int r = 0; r < 9; ++r)
            changed.At(10, r) = -1000.0 - r;
        const auto before = attribute(Factory::AttrDip, source, window(3, 3));
        const auto after = attribute(Factory::AttrDip, changed, window(3, 3));
        // A window of 3 starting at r ends at r + 2, and the bound keeps that end before row 8;
        // the column bound does the same for column 10.
        for (int r = 0; r + 2 < 8; ++r)
            for (int c = 0; c + 2 < 10; ++c)
                QCOMPARE(after.At(c, r), before.At(c, r));
    }

    // A plane's dip, dip azimuth, strike, reflectance and throw are the same at every node, to the
    // grid's edges: a window that would reach past the grid is moved back inside it, and one wider
    // than the grid scales its drop to the window's span. The dip is the drop across the window per
    // the spacing factors of its nodes: k (W - 1) / (W dx) along a row. The azimuth is the plane's
    // down-dip direction, its drops per interval, whatever the window's shape.
    void planeIsTheSameToItsEdges_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("41 x 31 nodes, 3 x 3") << 31 << 41 << 3 << 3;
        QTest::newRow("41 x 31 nodes, 5 x 4") << 31 << 41 << 5 << 4;
        QTest::newRow("41 x 31 nodes, 5 x 3") << 31 << 41 << 5 << 3;
        QTest::newRow("41 x 31 nodes, 3 x 5") << 31 << 41 << 3 << 5;
        // Seven nodes span six intervals, but four columns have only three. The drop of 1.5 * 3 =
        // 4.5 is scaled by 6 / 3 to 9, the value the plane would give over the full window.
        QTest::newRow("window wider than the grid") << 12 << 4 << 7 << 3;
    }
    void planeIsTheSameToItsEdges()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, w);
        QFETCH(int, h);
        const double kc = 1.5, kr = -0.75, spacing = 25;
        const auto plane = ovMatrixOf(rows, cols, [&](int r, int c) { return 4100 + kc * c + kr * r; });
        // For a 3 x 3 window p = -1.5 * 2 / 75 = -0.04 and q = 0.75 * 2 / 75 = 0.02, a dip of
        // 0.0447. The throw is hypot(3, -1.5) = 3.354.
        const double p = -kc * (w - 1) / (w * spacing), q = -kr * (h - 1) / (h * spacing);
        const double throwOf = std::hypot(kc * (w - 1), kr * (h - 1));
        for (auto kind : {Factory::AttrDip, Factory::AttrDipAzimuth, Factory::AttrStrike, Factory::AttrLambertian,
                          Factory::AttrThrowMap}) {
            const auto out = attribute(kind, plane, window(w, h, spacing, spacing));
            double expected = std::hypot(p, q);
            // Down dip: against the rise of kc a column (east) and kr a row (north).
            const double azimuth = std::atan2(-kr, -kc) * 57.29577951308232;
            // The azimuth comes from kc and kr, not from p and q: a 5 x 3 window scales p by 4/5
            // and q by 2/3, which would turn the direction. Here it is 153.43 degrees, and the
            // strike is 603.43 modulo 180 = 63.43. The added 360 keeps the fmod argument positive.
            // For reflectance the middle node serves as reference, so that case checks sameness
            // alone.
            if (kind == Factory::AttrDipAzimuth)
                expected = azimuth;
            else if (kind == Factory::AttrStrike)
                expected = std::fmod(azimuth + 90 + 360, 180);
            else if (kind == Factory::AttrThrowMap)
                expected = throwOf;
            else if (kind == Factory::AttrLambertian)
                expected = out.At(cols / 2, rows / 2);
            // All nodes are checked, the last row and column included. The tolerance is absolute
            // up to an expected size of 1 and relative above it.
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    QVERIFY2(std::fabs(out.At(c, r) - expected) <= 1e-9 * std::max(1.0, std::fabs(expected)),
                             qPrintable(QStringLiteral("%1 at %2, %3: %4 for %5").arg(int(kind)).arg(c).arg(r)
                                            .arg(out.At(c, r), 0, 'g', 17).arg(expected, 0, 'g', 17)));
        }
    }

    // Windows larger than the grid stay inside it; grids too small give all blanks.
    void oversizedWindows()
    {
        const auto small = ovMatrixOf(4, 5, [](int r, int c) { return r * 3.0 + c; });
        for (auto kind : {Factory::AttrDip, Factory::AttrDipAzimuth, Factory::AttrThrowMap,
                          Factory::AttrLocalVariability}) {
            const auto out = attribute(kind, small, window(101, 99));
            QCOMPARE(out.GetCellCount(), size_t(20));
            QVERIFY(std::all_of(out.data.get(), out.data.get() + 20, [](double v) { return std::isfinite(v); }));
        }
        // A single row has no neighbours above and below, so the second derivative exists nowhere
        // and the result is blank throughout.
        const auto line = ovMatrixOf(1, 5, [](int, int c) { return c; });
        const auto derivative = attribute(Factory::AttrSecondDerivative, line, window(3, 3));
        QVERIFY(std::all_of(derivative.data.get(), derivative.data.get() + 5, [](double v) { return v == kTestBlank; }));
        // In a grid of 5 columns and 4 rows a centred window can reach at most 2 columns and 1 row
        // to each side, so a 9 x 9 request must give the same number as 2 x 1.
        QCOMPARE(curvature(Factory::Mean, small, window(9, 9)).At(2, 2), curvature(Factory::Mean, small, window(2, 1)).At(2, 2));
    }

    // The paraboloid (x - 5)^2 + (y - 5)^2 at its centre.
    void paraboloidCentre_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        // At the centre the slope is 0 and both second derivatives are 2, so the mean is 2, the
        // Gaussian 2 * 2 = 4, both principal curvatures 2, and the curvedness sqrt((4 + 4) / 2) =
        // 2.
        QTest::newRow("mean") << int(Factory::Mean) << 2.0;
        QTest::newRow("gaussian") << int(Factory::Gaussian) << 4.0;
        QTest::newRow("maximum") << int(Factory::Maximum) << 2.0;
        QTest::newRow("minimum") << int(Factory::Minimum) << 2.0;
        QTest::newRow("most positive") << int(Factory::MostPositive) << 2.0;
        QTest::newRow("most negative") << int(Factory::MostNegative) << 2.0;
        QTest::newRow("curvedness") << int(Factory::Curvedness) << 2.0;
        // This is 2/pi times pi/2, which is 1: with two equal curvatures the arctangent is at its
        // limit, as for a perfect cup.
        QTest::newRow("shape index") << int(Factory::ShapeIndex) << 0.63661977236758 * 1.5707963267948966;
    }
    void paraboloidCentre()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        const auto cup = ovMatrixOf(11, 11, [](int r, int c) { return double((c - 5) * (c - 5) + (r - 5) * (r - 5)); });
        // A reach of one node and a spacing of 1, to match the grid, on which x and y grow by 1
        // per node.
        const auto out = curvature(Factory::ECurvatureType(kind), cup, window(1, 1, 1, 1));
        QVERIFY2(std::fabs(out.At(5, 5) - value) < 1e-12, qPrintable(QString::number(out.At(5, 5), 'g', 17)));
    }

    // An exact quadratic sampled every h, factors h: the analytic curvatures of the
    // surface's differential geometry, also with a window taller than wide.
    void quadraticCurvatures_data()
    {
        // Central differences of a quadratic have no truncation error, so a longer reach along one
        // axis must not change the result.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("square") << 1 << 1;
        QTest::newRow("tall") << 1 << 2;
        QTest::newRow("wide") << 3 << 1;
    }
    void quadraticCurvatures()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const double A = 0.02, B = -0.013, C = 0.007, D = 0.3, E = -0.2;
        const int h = 4;
        auto f = [&](double x, double y) { return A * x * x + B * y * y + C * x * y + D * x + E * y; };
        // x = y = 0 lies at column 8, row 7, the middle of the grid, and neighbouring nodes are h
        // = 4 apart.
        const auto grid = ovMatrixOf(15, 17, [&](int r, int c) { return f(h * (c - 8.0), h * (r - 7.0)); });
        const auto param = window(width, height, h, h);
        // One column off the middle, at x = 4, y = 0, the surface slopes: fx = 0.46 and fy =
        // -0.172. So the slope terms, which vanish at the paraboloid's centre, are tested too.
        const int r = 7, c = 9;
        const double x = h * (c - 8.0), y = h * (r - 7.0);
        const double fx = 2 * A * x + C * y + D, fy = 2 * B * y + C * x + E;
        const double fxx = 2 * A, fyy = 2 * B, fxy = C;
        const double g = 1 + fx * fx + fy * fy;
        const double mean = ((1 + fy * fy) * fxx - 2 * fx * fy * fxy + (1 + fx * fx) * fyy) / (2 * std::pow(g, 1.5));
        const double gauss = (fxx * fyy - fxy * fxy) / (g * g);
        // The root is real here because the Gaussian curvature is negative: fxx * fyy - fxy * fxy
        // = -0.00104 - 0.000049. The two principal curvatures therefore have opposite signs.
        const double k1 = mean + std::sqrt(mean * mean - gauss), k2 = mean - std::sqrt(mean * mean - gauss);
        // The last two entries leave the slope out: they are the eigenvalues of the second
        // derivatives alone, 0.007 plus and minus 0.0337, while Maximum and Minimum use the full
        // formula.
        const std::pair<Factory::ECurvatureType, double> expected[] = {
            {Factory::Mean, mean},
            {Factory::Gaussian, gauss},
            {Factory::Maximum, k1},
            {Factory::Minimum, k2},
            {Factory::Curvedness, std::sqrt((k1 * k1 + k2 * k2) / 2)},
            {Factory::MostPositive, (fxx + fyy) / 2 + std::sqrt((fxx - fyy) * (fxx - fyy) / 4 + fxy * fxy)},
            {Factory::MostNegative, (fxx + fyy) / 2 - std::sqrt((fxx - fyy) * (fxx - fyy) / 4 + fxy * fxy)}};
        for (const auto& [kind, value] : expected) {
            const double got = curvature(kind, grid, param).At(c, r);
            // The small absolute part keeps the check meaningful for values close to 0, where a
            // relative tolerance alone would shrink to nothing.
            QVERIFY2(std::fabs(got - value) <= 1e-12 + 1e-9 * std::fabs(value),
                     qPrintable(QStringLiteral("%1: %2 != %3").arg(kind).arg(got, 0, 'g', 17).arg(value, 0, 'g', 17)));
        }
    }

    // Flat ground has no plan, profile, tangential curvature or shape: blank, not NaN.
    void flatCurvaturesAreBlank()
    {
        const auto flat = ovMatrixOf(7, 7, [](int, int) { return 3.0; });
        for (auto kind : {Factory::Contour, Factory::Dip, Factory::Strike, Factory::ShapeIndex}) {
            const auto out = curvature(kind, flat, window(1, 1, 1, 1));
            QVERIFY(std::all_of(out.data.get(), out.data.get() + 49, [](double v) { return v == kTestBlank; }));
        }
        // Mean curvature is defined on level ground and must be 0, so blanking flat nodes for each
        // type would be wrong.
        const auto mean = curvature(Factory::Mean, flat, window(1, 1, 1, 1));
        QVERIFY(std::all_of(mean.data.get(), mean.data.get() + 49, [](double v) { return v == 0.0; }));
    }

    void curvatureBordersAndBlanks()
    {
        const auto source = ovMatrixOf(7, 7, [](int r, int c) { return std::sin(r * 1.3) + std::cos(c * 0.7); });
        const auto out = curvature(Factory::Mean, source, window(1, 1, 1, 1));
        // The first and last rows copy their inner neighbours over the full width, corners
        // included, so the column loop below can start at row 1 and stop at row 5.
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(out.At(c, 0), out.At(c, 1));
            QCOMPARE(out.At(c, 6), out.At(c, 5));
        }
        for (int r = 1; r <= 5; ++r) {
            QCOMPARE(out.At(0, r), out.At(1, r));
            QCOMPARE(out.At(6, r), out.At(5, r));
        }
        auto big = ovMatrixOf(40, 50, [](int r, int c) { return std::sin(r * 0.3) * std::cos(c * 0.2) * 10; });
        big.At(20, 15) = kTestBlank;
        // The window reaches 3 columns and 2 rows to each side, so one blank node should blank a
        // block of 7 x 5 = 35 nodes.
        const auto blanked = curvature(Factory::Gaussian, big, window(3, 2));
        // The bounds leave out the border nodes, which hold copies. Inside them a node must be
        // blank exactly when the blank lies within its reach, so a missing blank and a needless
        // one both fail.
        for (int r = 2; r < 38; ++r)
            for (int c = 3; c < 47; ++c)
                QCOMPARE(blanked.At(c, r) == kTestBlank, std::abs(r - 15) <= 2 && std::abs(c - 20) <= 3);
    }
};

OV_UI_TEST_MAIN(TestAttributes)
#include "tst_attributes.moc"
