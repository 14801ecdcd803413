/*
 * Checks the grid filters against slow, direct calculations made here from the same source grid.
 * Tests build a matrix, pass it through filtered(), which wraps Filter::Compute, and compare the
 * result node by node with a window gathered by windowValues() or with numbers worked out by hand.
 * Matrices are addressed column first, as At(column, row), while the helpers here take row before
 * column. Test functions with a partner ending in _data run once for each row that the partner
 * adds. The tests share no state, so their order does not matter.
 */
#include "OvUiTestFixture.h"

#include "OvFilterSurfaceFactory.h"
#include "OvStatSurfaceParam.h"
#include "OvStatisticsTestSupport.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using Filter = OvFilterSurfaceFactory;

namespace {

// Passes the source's own blank to Compute along with the window sizes and dx, dy. When Compute
// refuses, the caller gets a default-constructed matrix instead of a partly filled one, so a test
// that could meet a failure has to check data before it reads nodes.
OvTDataMatrix2D<double> filtered(Filter::EFilter kind, const OvTDataMatrix2D<double>& source, int width, int height,
                                 int dx = 12, int dy = 12)
{
    OvStatSurfaceParam param;
    param.width = width;
    param.height = height;
    param.dx = dx;
    param.dy = dy;
    OvTDataMatrix2D<double> out;
    if (!Filter::Compute(kind, source, source.invalidValue, param, out))
        return {};
    return out;
}

// The window statistic of one node as the rule states it: the valid nodes of the
// window clipped at the grid.
std::vector<double> windowValues(const OvTDataMatrix2D<double>& m, int r, int c, int hr, int hc)
{
    // The centre node is included when it is valid. Only the blank value is dropped here: NaN and
    // the infinities differ from it and stay in the list, so a caller that treats them as blanks
    // has to filter them again.
    std::vector<double> values;
    for (int i = r - hr; i <= r + hr; ++i)
        for (int j = c - hc; j <= c + hc; ++j)
            if (i >= 0 && j >= 0 && i < int(m.rows) && j < int(m.cols) && m.At(j, i) != m.invalidValue)
                values.push_back(m.At(j, i));
    return values;
}

double bruteMedian(std::vector<double> v)
{
    // The vector is a copy, so sorting leaves the caller's list alone. For {10, 1, 3, 2} the
    // sorted middle pair is 2 and 3 and the result 2.5. The list must not be empty: with k at 0, k
    // / 2 - 1 would wrap to a huge index.
    std::sort(v.begin(), v.end());
    const size_t k = v.size();
    return k % 2 ? v[k / 2] : (v[k / 2 - 1] + v[k / 2]) / 2;
}

} // namespace

class TestFilters : public QObject
{
    Q_OBJECT

private slots:
    void windowStatistics_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("3x3") << 3 << 3;
        QTest::newRow("5x7") << 5 << 7;
        // The reach to each side is size / 2 in whole numbers, so 4 reaches 2 nodes and covers 5.
        QTest::newRow("size 4 acts as 5") << 4 << 4;
        // Here 1 / 2 is 0 and would leave the node alone in its window; the expected reach is
        // raised to 1, which makes the window 3 wide.
        QTest::newRow("sizes 1 and 2 act as 3") << 1 << 2;
        QTest::newRow("11x3") << 11 << 3;
        QTest::newRow("ranked 15x9") << 15 << 9;
        QTest::newRow("ranked 7x31") << 7 << 31;
        QTest::newRow("ranked in tall bands 5x41") << 5 << 41;
        // The reaches are 50 rows and 70 columns on a grid of 75 x 41, so the window is clipped at
        // every node.
        QTest::newRow("larger than the grid") << 141 << 101;
    }
    // Every node against a brute-force window on a random grid with blanks, over several row bands.
    void windowStatistics()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const int rows = 75, cols = 41;
        // The source marks its blanks with -9999 while the results are compared with kTestBlank,
        // so the filters have to translate the blank and not copy it.
        const auto source = ovRandomMatrix(rows, cols, 1234 + width, 9, -9999.0);
        const int hr = std::max(1, height / 2), hc = std::max(1, width / 2);
        const auto mean = filtered(Filter::Mean, source, width, height);
        const auto median = filtered(Filter::Median, source, width, height);
        const auto low = filtered(Filter::Min, source, width, height);
        const auto high = filtered(Filter::Max, source, width, height);
        // Minimum and maximum need a window that fits in the grid, so their reach is capped. For
        // 141x101 the caps are 37 rows and 20 columns, which leaves the single interior node (37,
        // 20) to supply the whole result. The cap also keeps the lower bound of std::clamp from
        // passing the upper one.
        const int ihr = std::min(hr, (rows - 1) / 2), ihc = std::min(hc, (cols - 1) / 2);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (source.At(c, r) == -9999.0) {
                    QCOMPARE(mean.At(c, r), kTestBlank);
                    QCOMPARE(median.At(c, r), kTestBlank);
                } else {
                    // The node itself is valid at this point, so the list holds at least one value
                    // and neither the division nor the median meets an empty window.
                    const auto values = windowValues(source, r, c, hr, hc);
                    double sum = 0;
                    for (double v : values)
                        sum += v;
                    const double expectedMean = sum / values.size();
                    // Adding the same values in another order can round differently, hence a
                    // tolerance: relative for means above 1 in size, absolute below.
                    QVERIFY(std::fabs(mean.At(c, r) - expectedMean) <=
                            1e-12 * std::max(1.0, std::fabs(expectedMean)));
                    QCOMPARE(median.At(c, r), bruteMedian(values));
                }
                // Minimum and maximum at interior nodes; the band copies the nearest one.
                const int ir = std::clamp(r, ihr, rows - ihr - 1), ic = std::clamp(c, ihc, cols - ihc - 1);
                if (source.At(ic, ir) == -9999.0) {
                    QCOMPARE(low.At(c, r), kTestBlank);
                    QCOMPARE(high.At(c, r), kTestBlank);
                    continue;
                }
                // Around the clamped node nothing is clipped by the grid; only blanks can be
                // missing from the list.
                const auto inner = windowValues(source, ir, ic, ihr, ihc);
                QCOMPARE(low.At(c, r), *std::min_element(inner.begin(), inner.end()));
                QCOMPARE(high.At(c, r), *std::max_element(inner.begin(), inner.end()));
            }
        }
    }

    // Each node's mean is that of its own window: an extreme or non-finite node elsewhere changes
    // nothing, and non-finite nodes count as blanks.
    void meanOfOwnWindowOnly_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("odd");
        QTest::addColumn<bool>("blanks");
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Three window sizes, five odd values and two backgrounds give 30 rows.
        for (auto [w, h] : {std::pair<int, int>{3, 3}, {5, 7}, {9, 3}}) {
            for (auto [name, odd] : {std::pair<const char*, double>{"1e20", 1e20}, {"-1e300", -1e300}, {"inf", inf},
                                     {"-inf", -inf}, {"nan", nan}}) {
                for (bool blanks : {false, true})
                    QTest::addRow("%dx%d %s%s", w, h, name, blanks ? " with blanks" : "") << w << h << odd << blanks;
            }
        }
    }
    void meanOfOwnWindowOnly()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, odd);
        QFETCH(bool, blanks);
        // 80 rows cross several row bands; odd nodes in the first band, between bands and near the end.
        const int rows = 80, cols = 40;
        // A background of ones exposes lost digits: in doubles 1e20 + 1 - 1e20 is 0, so a running
        // sum that had added and removed the odd node would no longer give a mean of 1.
        auto source = blanks ? ovRandomMatrix(rows, cols, 77, 7)
                             : ovMatrixOf(rows, cols, [](int, int) { return 1.0; });
        for (auto [r, c] : {std::pair<int, int>{20, 20}, {31, 5}, {32, 6}, {70, 39}})
            source.At(c, r) = odd;
        const int hr = height / 2, hc = width / 2;
        const auto mean = filtered(Filter::Mean, source, width, height);
        // Stops here if Compute failed, before the loops read nodes.
        QVERIFY(mean.data);
        auto counted = [&](double v) { return v != kTestBlank && std::isfinite(v); };
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const double got = mean.At(c, r);
                // An infinite or NaN node is expected to come out blank itself, while 1e20 is
                // finite and keeps its own window's mean.
                if (!counted(source.At(c, r))) {
                    QCOMPARE(got, kTestBlank);
                    continue;
                }
                double sum = 0;
                int count = 0;
                for (double v : windowValues(source, r, c, hr, hc)) {
                    if (counted(v)) {
                        sum += v;
                        ++count;
                    }
                }
                const double expected = sum / count;
                // Written as a negated comparison so that a NaN result fails: every comparison
                // with NaN is false, and a plain greater-than test would let it pass.
                if (!(std::fabs(got - expected) <= 1e-12 * std::max(1.0, std::fabs(expected))))
                    QFAIL(qPrintable(QStringLiteral("node (%1, %2): %3, expected %4").arg(r).arg(c).arg(got).arg(expected)));
            }
        }
    }

    void medianAndMeanExamples()
    {
        // One row of three nodes: the window is clipped to 1, 2 and 10, whose median is 2 where
        // their mean would be above 4.
        const auto three = ovMatrixOf(1, 3, [](int, int c) { return std::vector<double>{1, 2, 10}[c]; });
        QCOMPARE(filtered(Filter::Median, three, 3, 3).At(1, 0), 2.0);
        // From a corner of a 2 x 2 grid the window still reaches all four nodes, so the even count
        // averages 2 and 3.
        const auto four = ovMatrixOf(2, 2, [](int r, int c) { return std::vector<double>{1, 2, 3, 10}[r * 2 + c]; });
        QCOMPARE(filtered(Filter::Median, four, 3, 3).At(0, 0), 2.5);
        // A 3 x 3 mean uses 4 nodes at a corner and 6 along an edge.
        const auto grid = ovMatrixOf(4, 5, [](int r, int c) { return double(r * 5 + c); });
        const auto mean = filtered(Filter::Mean, grid, 3, 3);
        QCOMPARE(mean.At(0, 0), (0.0 + 1 + 5 + 6) / 4);
        QCOMPARE(mean.At(2, 0), (1.0 + 2 + 3 + 6 + 7 + 8) / 6);
    }

    void passCountsChangeNothing()
    {
        const auto source = ovRandomMatrix(20, 20, 99, 7);
        for (auto kind : {Filter::Mean, Filter::Median, Filter::Min, Filter::SobelEWKernel}) {
            const auto a = filtered(kind, source, 5, 5, 3, 3);
            const auto b = filtered(kind, source, 5, 5, 99, 7);
            // All 400 nodes have to match exactly, blanks included; no tolerance is wanted, since
            // dx and dy must have no effect.
            QVERIFY(std::equal(a.data.get(), a.data.get() + 400, b.data.get()));
        }
    }

    // 3 x 3 kernels as laid out, against a rising surface.
    void kernels_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("perRow");
        QTest::addColumn<double>("perColumn");
        // Expected results for a surface that rises by one per row or per column. Sobel weights
        // the two outer rows by 4 in all, and those rows lie 2 apart, giving 4 * 2 = 8; Prewitt
        // weights them by 3, giving 6.
        QTest::newRow("SobelEW") << int(Filter::SobelEWKernel) << 8.0 << 0.0;
        QTest::newRow("PrewittEW") << int(Filter::PrewittEWKernel) << 6.0 << 0.0;
        QTest::newRow("SobelNS") << int(Filter::SobelNSKernel) << 0.0 << 8.0;
        QTest::newRow("PrewittNS") << int(Filter::PrewittNSKernel) << 0.0 << 6.0;
        QTest::newRow("RobertsA") << int(Filter::RobertsA) << -1.0 << -1.0;
        QTest::newRow("RobertsB") << int(Filter::RobertsB) << -1.0 << 1.0;
    }
    void kernels()
    {
        QFETCH(int, kind);
        QFETCH(double, perRow);
        QFETCH(double, perColumn);
        const auto rising = ovMatrixOf(6, 7, [](int r, int) { return double(r); });
        const auto across = ovMatrixOf(6, 7, [](int, int c) { return double(c); });
        const auto a = filtered(Filter::EFilter(kind), rising, 3, 3);
        const auto b = filtered(Filter::EFilter(kind), across, 3, 3);
        // All 6 x 7 nodes are checked: the slope is constant, so the copied edge bands must hold
        // the same number as the interior.
        for (size_t i = 0; i < 42; ++i) {
            QCOMPARE(a.data[i], perRow);
            QCOMPARE(b.data[i], perColumn);
        }
    }

    // A blank anywhere in the nine nodes blanks an interior node; bands copy their neighbour.
    void kernelBruteForce()
    {
        const auto source = ovRandomMatrix(70, 33, 5, 40);
        const double sobel[9] = {-1, -2, -1, 0, 0, 0, 1, 2, 1};
        const auto out = filtered(Filter::SobelEWKernel, source, 3, 3);
        for (int r = 0; r < 70; ++r) {
            for (int c = 0; c < 33; ++c) {
                // Interior nodes run over rows 1 to 68 and columns 1 to 31, so the corner (0, 0)
                // is expected to repeat the result of (1, 1).
                const int ir = std::clamp(r, 1, 68), ic = std::clamp(c, 1, 31);
                double sum = 0;
                bool blank = false;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        const double v = source.At(ic - 1 + j, ir - 1 + i);
                        blank = blank || v == kTestBlank;
                        sum += sobel[i * 3 + j] * v;
                    }
                if (blank)
                    QCOMPARE(out.At(c, r), kTestBlank);
                else
                    QCOMPARE(out.At(c, r), sum);
            }
        }
        // Two rows cannot hold a 3 x 3 window, so there is no interior node to copy from. A grid
        // is still expected, with all ten nodes blank.
        const auto tiny = ovMatrixOf(2, 5, [](int, int c) { return double(c); });
        const auto none = filtered(Filter::PrewittNSKernel, tiny, 3, 3);
        QVERIFY(std::all_of(none.data.get(), none.data.get() + 10, [](double v) { return v == kTestBlank; }));
    }

    void cancelStopsTheRun()
    {
        // The callback answers false to its first call, and Compute must then report failure
        // instead of a finished grid.
        const auto source = ovRandomMatrix(200, 50, 1, 10);
        OvStatSurfaceParam param;
        OvTDataMatrix2D<double> out;
        QVERIFY(!Filter::Compute(Filter::Median, source, source.invalidValue, param, out,
                                 [](int, int) { return false; }));
    }
};

// The test class is defined in this source file, so its generated moc code is included below it.
OV_UI_TEST_MAIN(TestFilters)
#include "tst_filters.moc"
