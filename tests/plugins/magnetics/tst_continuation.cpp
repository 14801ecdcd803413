/*
 * Tests the continuation of gridded values up or down by a level, first the bare operator on plain
 * arrays through DoContinuation, then the command on whole volumes through ContinueVolume.
 * Expected values come from direct(), which sums one kernel of node offsets, and aboutLevel() adds
 * the removal and return of the mean that the command does. Grids are stored row by row, node (r,
 * c) at r * cols + c, with lines as rows and stations as columns. The volume tests need the
 * project that initTestCase makes: its folder takes the survey files and its events log gives the
 * messages checked.
 */
#include "OvUiTestFixture.h"

#include "OvMagneticFactorContinuation.h"
#include "OvMagneticsTestSupport.h"
#include "OvMenuAgencyMagnetics.h"
#include "OvPageContinuationSetting.h"
#include "OvThreadMagneticDataReader.h"
#include "OvUiPrompts.h"

#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <random>
#include <unistd.h>

namespace {

// Blanks are found by exact comparison, so a grid and the call that continues it must use this
// same double.
constexpr double kBlank = 1.70141e38;
constexpr double kPi = 3.14159265358979323846;

using Kernel = std::map<std::pair<int, int>, double>;

// The points (+-a, +-b) and (+-b, +-a), each once, with weight w each.
void addVariants(Kernel& k, int a, int b, double w)
{
    // The set removes points that coincide. (1, 2) gives eight points, but (0, 1) and (1, 1) give
    // four each, and without the set those would be weighted twice.
    std::set<std::pair<int, int>> points;
    for (int sa : {-1, 1})
        for (int sb : {-1, 1}) {
            points.insert({sa * a, sb * b});
            points.insert({sb * b, sa * a});
        }
    // Adds to what is there, because rings share offsets: (0, 1) gets weight from its own ring and
    // from several axis interpolations.
    for (const auto& p : points)
        k[p] += w;
}

// w times the six-point interpolation at one distance along the four axes.
void addAxes(Kernel& k, int firstStep, const std::vector<double>& weights, double w)
{
    // A negative step lands on the opposite arm and step 0 on the centre, once for each arm. With
    // firstStep -2 the steps run from -2 to 3, so the distance sought lies between nodes 0 and 1.
    for (int i = 0; i < 6; ++i) {
        const int step = firstStep + i;
        k[{step, 0}] += w * weights[size_t(i)];
        k[{-step, 0}] += w * weights[size_t(i)];
        k[{0, step}] += w * weights[size_t(i)];
        k[{0, -step}] += w * weights[size_t(i)];
    }
}

// The ring operator of one coefficient row as one kernel of node offsets.
Kernel ringKernel(const double* c)
{
    // Kept as this rounded decimal. It differs from 1.0 / 12 by 4 parts in 1e9, while
    // matchesDirectEvaluation compares to about 1 part in 1e9.
    const double twelfth = 0.083333333;
    Kernel k;
    // The weights that go with each coefficient add up to about 1, so each one multiplies an
    // average over its ring. A constant field therefore keeps the sum of the ten coefficients.
    k[{0, 0}] += c[0];
    addAxes(k, -2, {0.01171875, -0.09765625, 0.5859375, 0.5859375, -0.09765625, 0.01171875}, 0.25 * c[1]);
    addVariants(k, 0, 1, 0.25 * c[2]);
    addVariants(k, 1, 1, 0.125 * c[3]);
    // These weights times their steps -1 to 4 add up to 1.414, the distance of node (1, 1). The
    // four axis points so lie on the same circle as the four diagonal nodes, and each of the eight
    // counts an eighth.
    addAxes(k, -1, {0.011725591, -0.10008418, 0.68341747, 0.483249202, -0.089255656, 0.0109475713}, 0.125 * c[3]);
    // Eight nodes at (1, 2) and four interpolated axis points make twelve points at distance
    // sqrt(5), hence a twelfth each.
    addVariants(k, 1, 2, twelfth * c[4]);
    addAxes(k, 0, {0.00905653632, -0.08191714, 0.85784736, 0.265089446, -0.0574030945, 0.00732689193},
            twelfth * c[4]);
    addVariants(k, 2, 2, 0.125 * c[5]);
    addAxes(k, 0, {0.00550989247, -0.0426167638, 0.1881195, 0.908321138, -0.0665102836, 0.0071765167}, 0.125 * c[5]);
    addVariants(k, 2, 3, twelfth * c[6]);
    addAxes(k, 1, {0.0106706896, -0.086584057, 0.45913582, 0.70485793, -0.0996918327, 0.0116114533}, twelfth * c[6]);
    // Radius 5 needs no interpolation: (0, 5) gives four nodes and (3, 4) eight, twelve in all.
    // The next ring does the same with (1, 7) and (5, 5), both at sqrt(50).
    addVariants(k, 0, 5, twelfth * c[7]);
    addVariants(k, 3, 4, twelfth * c[7]);
    addVariants(k, 1, 7, twelfth * c[8]);
    addVariants(k, 5, 5, twelfth * c[8]);
    // The farthest ring, at sqrt(136), has eight nodes. Its reach of ten nodes sets how wide a
    // border of zeros the grid needs.
    addVariants(k, 6, 10, 0.125 * c[9]);
    return k;
}

// Direct evaluation: the smoothing of every node the rings reach, from the unchanged
// input with zeros outside, then the ring kernel. Nothing is shared with the code tested.
std::vector<double> direct(bool upward, int level, int rows, int cols, const std::vector<double>& in)
{
    // Reads of nodes outside the grid and of blanks both give 0. The range test has to come first,
    // since the index is only valid inside the grid.
    const auto at = [&](int r, int c) {
        if (r < 0 || c < 0 || r >= rows || c >= cols)
            return 0.0;
        const double v = in[size_t(r) * cols + c];
        return v == kBlank ? 0.0 : v;
    };
    const auto smooth = [&](int r, int c) {
        // The outermost ring of the ten-node border is never smoothed: it stays 0.
        if (r <= -10 || c <= -10 || r >= rows + 9 || c >= cols + 9)
            return 0.0;
        // The weights add up to 1: 0.555556 + 4 * 0.222222 - 4 * 0.111111. Smoothing thus leaves a
        // constant field as it is, except within one node of the zeros outside.
        return 0.555556 * at(r, c) + 0.222222 * (at(r - 1, c) + at(r + 1, c) + at(r, c - 1) + at(r, c + 1)) -
               0.111111 * (at(r - 1, c - 1) + at(r - 1, c + 1) + at(r + 1, c - 1) + at(r + 1, c + 1));
    };
    const Kernel kernel = ringKernel(OvMagneticFactorContinuation::Coefficients(upward, level));
    std::vector<double> out(in.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            double sum = 0;
            for (const auto& entry : kernel)
                sum += entry.second * smooth(r + entry.first.first, c + entry.first.second);
            // A blank node gets no value of its own, although its neighbours were computed with 0
            // in its place.
            out[size_t(r) * cols + c] = in[size_t(r) * cols + c] == kBlank ? kBlank : sum;
        }
    return out;
}

std::vector<double> continued(bool upward, int level, int rows, int cols, const std::vector<double>& in)
{
    // The output starts at -1, so a node the operator failed to write would stand out. A refused
    // call gives an empty vector, which the callers' size or emptiness checks catch.
    std::vector<double> out(in.size(), -1);
    if (!OvMagneticFactorContinuation().DoContinuation(upward, level, rows, cols, in.data(), out.data(), kBlank))
        return {};
    return out;
}

// The command's continuation: the kernel applied to the readings' deviations from their mean, the
// mean added back.
std::vector<double> aboutLevel(bool upward, int level, int rows, int cols, const std::vector<double>& in)
{
    // Summed in long double so that large readings, such as 50,000 nT, lose little in the mean.
    // The input must not be empty and must hold no blanks, which would go into the mean like
    // readings.
    long double sum = 0;
    for (const double v : in)
        sum += v;
    const double mean = double(sum / (long double)in.size());
    std::vector<double> deviations = in;
    for (double& v : deviations)
        v -= mean;
    // With the mean taken off, the zeros outside the grid stand for the mean level. Otherwise a
    // field of 50,000 would drop to 0 at its edges and spoil the nodes near them.
    std::vector<double> out = direct(upward, level, rows, cols, deviations);
    for (double& v : out)
        v += mean;
    return out;
}

// This sum is the factor by which the bare operator scales a constant field far from the edges. It
// is a little under 1, about 0.915 for level 1.
double coefficientSum(bool upward, int level)
{
    const double* c = OvMagneticFactorContinuation::Coefficients(upward, level);
    double sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += c[i];
    return sum;
}

} // namespace

class TestContinuation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_project = std::make_unique<OvUiTestProject>(); }
    void cleanupTestCase() { m_project.reset(); }

    void matchesDirectEvaluation_data()
    {
        QTest::addColumn<bool>("upward");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        // Most of these grids are narrower than the ten nodes the rings reach, so the zero border
        // takes part in every node. The one-node grids have nothing but border around them.
        QTest::newRow("up 1, one node") << true << 1 << 1 << 1;
        QTest::newRow("down 2, one node") << false << 2 << 1 << 1;
        QTest::newRow("up 3, 7 x 9") << true << 3 << 7 << 9;
        QTest::newRow("down 4, 5 x 12") << false << 4 << 5 << 12;
        QTest::newRow("up 1, 23 x 17") << true << 1 << 23 << 17;
    }

    void matchesDirectEvaluation()
    {
        QFETCH(bool, upward);
        QFETCH(int, level);
        QFETCH(int, rows);
        QFETCH(int, cols);
        // The fixed seed gives the same grid on every run, so a failure can be repeated.
        std::mt19937 random(42);
        std::uniform_real_distribution<double> value(-50, 50);
        std::vector<double> in(size_t(rows) * cols);
        for (double& v : in)
            v = value(random);
        const std::vector<double> expected = direct(upward, level, rows, cols, in);
        const std::vector<double> got = continued(upward, level, rows, cols, in);
        QCOMPARE(got.size(), expected.size());
        // The tolerance is relative for large values and 1e-9 near zero. Exact equality cannot be
        // asked for, since the two ways add the same terms in a different order.
        for (size_t i = 0; i < got.size(); ++i)
            QVERIFY2(std::fabs(got[i] - expected[i]) <= 1e-9 * (1 + std::fabs(expected[i])),
                     qPrintable(QStringLiteral("%1: %2 vs %3").arg(i).arg(got[i]).arg(expected[i])));
    }

    // Inside a constant field every ring average is the constant: the node keeps the
    // coefficient sum, the Poisson kernel's mass inside the truncation radius.
    void constantInteriorKeepsTheKernelMass()
    {
        // The centre (20, 20) lies 20 nodes from each edge. The rings reach ten nodes and the
        // smoothing one more, so no zero from outside gets into its value.
        const std::vector<double> in(41 * 41, 1.0);
        const std::vector<double> out = continued(true, 1, 41, 41, in);
        QVERIFY(!out.empty());
        // The interpolation weights are rounded decimals, so the averages are 1 to about 1e-7.
        QVERIFY(std::fabs(out[20 * 41 + 20] - coefficientSum(true, 1)) < 1e-6);
        // The 136 is the squared radius of the farthest ring, 6 * 6 + 10 * 10. For level 1 the
        // expected sum is 1 - 1 / sqrt(137), about 0.9146.
        for (int level = 1; level <= 4; ++level)
            QVERIFY(std::fabs(coefficientSum(true, level) - (1 - level / std::sqrt(level * level + 136.0))) < 2e-4);
        // The corner sees the zero border.
        QVERIFY(out[0] < 0.6);
    }

    // A single Fourier component decays as exp(-|k| h) under upward continuation by h
    // node spacings; the truncated space-domain operator comes within a few per cent.
    void fourierComponentResponse_data()
    {
        QTest::addColumn<bool>("upward");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("wavelength");
        QTest::addColumn<double>("response");
        QTest::addColumn<double>("tolerance");
        // The response is what the operator itself gives, and the tolerance is how far that may
        // lie from theory as a share of it. For the last row theory says exp(2 * 2 pi / 8) = 4.81
        // and the operator gives 4.15, about 14 per cent short, hence 0.16.
        QTest::newRow("up 1, 64 nodes") << true << 1 << 64.0 << 0.890 << 0.02;
        QTest::newRow("up 1, 8 nodes") << true << 1 << 8.0 << 0.465 << 0.02;
        QTest::newRow("down 2, 8 nodes") << false << 2 << 8.0 << 4.15 << 0.16;
    }

    void fourierComponentResponse()
    {
        QFETCH(bool, upward);
        QFETCH(int, level);
        QFETCH(double, wavelength);
        QFETCH(double, response);
        QFETCH(double, tolerance);
        const int rows = 64, cols = 256;
        std::vector<double> in(size_t(rows) * cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                in[size_t(r) * cols + c] = std::cos(2 * kPi * c / wavelength);
        const std::vector<double> out = continued(upward, level, rows, cols, in);
        // The node read is far from every edge. Column 128 is a multiple of both wavelengths, so
        // the input there is a crest of 1 and the division is well conditioned.
        const int r = rows / 2, c = 128;
        const double ratio = out[size_t(r) * cols + c] / in[size_t(r) * cols + c];
        // The first check holds the operator to its known response, so a changed coefficient shows
        // even where the wider comparison with theory below would still pass.
        QVERIFY2(std::fabs(ratio - response) < 0.005, qPrintable(QString::number(ratio)));
        const double k = 2 * kPi / wavelength;
        const double exact = std::exp((upward ? -1 : 1) * k * level);
        QVERIFY2(std::fabs(ratio - exact) < tolerance * exact, qPrintable(QString::number(exact)));
    }

    // Every node reads the unchanged previous stage, so mirroring the input mirrors the
    // result; a sweep that replaced nodes in place would favour its scan direction.
    void resultDoesNotDependOnScanOrder()
    {
        const int n = 41;
        // A grid of odd size puts the impulse exactly in the middle, so mirrored nodes lie equally
        // far from it.
        std::vector<double> impulse(size_t(n) * n, 0.0);
        impulse[20 * n + 20] = 1.0;
        const std::vector<double> out = continued(true, 1, n, n, impulse);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                // The first check turns the rows upside down, the second swaps rows and columns.
                // Together they also cover a left to right mirror.
                QCOMPARE(out[size_t(r) * n + c], out[size_t(n - 1 - r) * n + c]);
                QCOMPARE(out[size_t(r) * n + c], out[size_t(c) * n + r]);
            }
        // The smoothing and the rings reach eleven nodes and no further.
        const auto rowHasValues = [&](int r) {
            return std::any_of(out.begin() + r * n, out.begin() + (r + 1) * n, [](double v) { return v != 0.0; });
        };
        // The impulse is in row 20, so values can reach from row 20 - 11 = 9 to row 20 + 11 = 31.
        // Rows 8 and 32 must be exactly 0.
        QVERIFY(!rowHasValues(8));
        QVERIFY(rowHasValues(9));
        QVERIFY(rowHasValues(31));
        QVERIFY(!rowHasValues(32));
    }

    void blanksAreMaskedAndStayBlank()
    {
        const int rows = 9, cols = 11;
        std::vector<double> in(size_t(rows) * cols);
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = double(i % 7);
        // Copied before the blank is set, so the two grids differ at that one node only. A blank
        // and a 0 must then give the same result at every other node.
        std::vector<double> zeroed = in;
        in[4 * cols + 5] = kBlank;
        zeroed[4 * cols + 5] = 0.0;
        const std::vector<double> out = continued(false, 4, rows, cols, in);
        const std::vector<double> reference = continued(false, 4, rows, cols, zeroed);
        for (size_t i = 0; i < out.size(); ++i) {
            if (i == size_t(4 * cols + 5))
                QCOMPARE(out[i], kBlank);
            else
                QCOMPARE(out[i], reference[i]);
            QVERIFY(std::isfinite(out[i]));
        }
    }

    void otherLevelsTakeLevelFour()
    {
        for (bool upward : {true, false}) {
            // These compare pointers, so levels 0 and 5 must give the very row of level 4 and not
            // just equal numbers.
            QCOMPARE(OvMagneticFactorContinuation::Coefficients(upward, 0),
                     OvMagneticFactorContinuation::Coefficients(upward, 4));
            QCOMPARE(OvMagneticFactorContinuation::Coefficients(upward, 5),
                     OvMagneticFactorContinuation::Coefficients(upward, 4));
        }
        // A grid without rows is refused, and the null arrays show that nothing may be read or
        // written before that.
        QVERIFY(!OvMagneticFactorContinuation().DoContinuation(true, 1, 0, 3, nullptr, nullptr));
    }

    // Each continuation appends a slice computed from slice 0 and writes a new data file.
    void volumeGetsOneSlicePerContinuation()
    {
        auto volume = ovMakeVolume(6, 8, 1, [](int l, int s, int) { return std::sin(l + 0.5 * s) * 100; });
        QVERIFY(volume);
        QVERIFY(OvMenuAgencyMagnetics::ContinueVolume(volume.get(), true, 1));
        QVERIFY(OvMenuAgencyMagnetics::ContinueVolume(volume.get(), false, 2));
        QCOMPARE(volume->GetSliceCount(), 3u);
        std::vector<double> slice0(6 * 8);
        // The volume holds floats, so the expected input goes through float as well. Unrounded
        // sines would start from slightly different readings.
        for (int l = 0; l < 6; ++l)
            for (int s = 0; s < 8; ++s)
                slice0[size_t(l) * 8 + s] = double(float(std::sin(l + 0.5 * s) * 100));
        const std::vector<double> up = aboutLevel(true, 1, 6, 8, slice0);
        // Also computed from slice 0, although the volume has a second slice by then. Continuing
        // the upward result instead would give other values.
        const std::vector<double> down = aboutLevel(false, 2, 6, 8, slice0);
        OvMagneticVolumeData handle(volume.get());
        volume->ReleaseVolumeData();
        OvMagneticLineList* lines = handle.GetLines();
        QVERIFY(lines);
        // Both starting values lie beyond the range of a float, so the first reading replaces
        // them.
        double low = 1e300, high = -1e300;
        for (int l = 0; l < 6; ++l)
            for (int s = 0; s < 8; ++s) {
                const std::vector<float>& values = (*lines)[size_t(l)]->values[size_t(s)];
                QCOMPARE(values.size(), size_t(3));
                QCOMPARE(values[1], float(up[size_t(l) * 8 + s]));
                QCOMPARE(values[2], float(down[size_t(l) * 8 + s]));
                for (float v : values) {
                    low = std::min(low, double(v));
                    high = std::max(high, double(v));
                }
            }
        // The stored range must cover all three slices, not only the first. The 1e-3 allows for
        // values rounded to float after the range was taken.
        QVERIFY(volume->GetMagneticVolumeObjInfo()->dataMax >= high - 1e-3);
        QVERIFY(volume->GetMagneticVolumeObjInfo()->dataMin <= low + 1e-3);
    }

    void countsThatDoNotMatchChangeNothing()
    {
        auto volume = ovMakeVolume(2, 3, 1, [](int, int s, int) { return s; });
        // The count now says four stations where each line holds three.
        volume->GetMagneticVolumeObjInfo()->stationCount = 4;
        const QString pending = volume->GetPendingFileName();
        OvMagLogRecorder log(OvEventsLog::eWarning);
        QVERIFY(!OvMenuAgencyMagnetics::ContinueVolume(volume.get(), true, 1));
        QCOMPARE(volume->GetSliceCount(), 1u);
        // An unchanged file name shows that no new data file was written, as a successful
        // continuation would do.
        QCOMPARE(volume->GetPendingFileName(), pending);
        QCOMPARE(log.texts.size(), 1);
    }

    // A survey whose lines hold different station counts loads with the stations it lacks blank at
    // their places, but is no full grid of stations to continue: the command refuses it, says why,
    // and changes nothing.
    void unevenSurveyIsNotContinued()
    {
        const QString file = m_project->folder() + QStringLiteral("/uneven.csv");
        QVERIFY(ovMagWrite(file, ovSurveyTable({5, 7, 3})));
        auto volume = OvThreadMagneticDataReader::ReadVolume(ovSurveyParam(file));
        QVERIFY(volume);
        const QString pending = volume->GetPendingFileName();
        const QByteArray values = ovReadFile(pending);
        OvMagLogRecorder log(OvEventsLog::eWarning);
        QVERIFY(!OvMenuAgencyMagnetics::ContinueVolume(volume.get(), true, 1));
        // The two slices are the two value columns of the table. A continuation would have made a
        // third.
        QCOMPARE(volume->GetSliceCount(), 2u);
        QCOMPARE(volume->GetPendingFileName(), pending);
        QCOMPARE(ovReadFile(pending), values);
        QCOMPARE(log.texts,
                 QStringList{QStringLiteral("Magnetic volume [Survey] lacks a value at station 6 of line 100. Only a "
                                            "survey with a value at every station of every line can be continued.")});
    }

    // Continuation takes lines as one station spacing apart: where the survey's lines lie farther
    // apart or nearer than stations by more than a hundredth (stations 10 m), the run says so and by
    // how much; equal spacings say nothing.
    void unequalSpacingsAreTold_data()
    {
        QTest::addColumn<double>("lineSpacing");
        QTest::addColumn<QString>("told");
        const QString takes = QStringLiteral("Continuation of magnetic volume [Survey] takes its lines as one station "
                                             "spacing apart: its lines are %1 apart and its stations 10, %2.");
        QTest::newRow("lines 20 m apart") << 20.0 << takes.arg("20", "2 times as far");
        QTest::newRow("lines 11 m apart") << 11.0 << takes.arg("11", "1.1 times as far");
        QTest::newRow("lines 10.5 m apart") << 10.5 << takes.arg("10.5", "1.05 times as far");
        QTest::newRow("lines 8 m apart") << 8.0 << takes.arg("8", "1.25 times as near");
        // 10.05 is half a hundredth over the station spacing and stays within the limit, so
        // nothing is said.
        QTest::newRow("lines 10.05 m apart") << 10.05 << QString();
        QTest::newRow("lines 10 m apart") << 10.0 << QString();
    }
    void unequalSpacingsAreTold()
    {
        QFETCH(double, lineSpacing);
        QFETCH(QString, told);
        QByteArray text = "Line,Station,X,Y,T1\n";
        // The y is written with three decimals because number() keeps six significant digits by
        // default, and 4100010.5 would lose its spacing.
        for (int l = 0; l < 6; ++l)
            for (int s = 0; s < 8; ++s)
                text += QByteArray::number(l + 1) + ',' + QByteArray::number(s + 1) + ',' +
                        QByteArray::number(500000 + 10 * s) + ',' + QByteArray::number(4100000 + lineSpacing * l, 'f', 3) +
                        ',' + QByteArray::number(48000 + s * l) + '\n';
        auto volume = readSurvey(QStringLiteral("spacings.csv"), text);
        QVERIFY(volume);
        OvMagLogRecorder log(OvEventsLog::eWarning);
        // The survey is continued in every row. Unequal spacing brings a warning and no refusal.
        QVERIFY(OvMenuAgencyMagnetics::ContinueVolume(volume.get(), true, 1));
        QCOMPARE(log.texts, told.isEmpty() ? QStringList() : QStringList{told});
    }

    // A survey with an infill line between two (lines 10 to 100 by 10 and 55, 100 m apart and 50 m
    // to the infill), or an infill station, loads with every line and station at its place, but its
    // lines or stations are not evenly apart: the command refuses it by name and changes nothing.
    void infillIsNotContinued_data()
    {
        QTest::addColumn<bool>("station");
        QTest::addColumn<QString>("told");
        QTest::newRow("an infill line") << false
                                        << QStringLiteral("Magnetic volume [Survey]: line 55 lies between lines 50 and "
                                                          "60. Only a survey whose lines lie evenly apart, and whose "
                                                          "stations do, can be continued.");
        QTest::newRow("an infill line numbered 55.5")
            << false
            << QStringLiteral("Magnetic volume [Survey]: line 0 (held so, between lines 50 and 60) lies 50 from line 50, "
                              "where its lines lie 100 apart. Only a survey whose lines lie evenly apart, and whose "
                              "stations do, can be continued.");
        QTest::newRow("an infill station on one line, not the first")
            << true
            << QStringLiteral("Magnetic volume [Survey]: station 4.5 lies between stations 4 and 5. Only a survey whose "
                              "lines lie evenly apart, and whose stations do, can be continued.");
        QTest::newRow("an infill station on every line")
            << true
            << QStringLiteral("Magnetic volume [Survey]: station 4.5 lies between stations 4 and 5. Only a survey whose "
                              "lines lie evenly apart, and whose stations do, can be continued.");
    }
    void infillIsNotContinued()
    {
        // The row's name steers the data here, and "55.5" does so further down. Renaming a row
        // changes the survey that is written.
        const bool oneLine = QByteArray(QTest::currentDataTag()).contains("one line");
        QFETCH(bool, station);
        QFETCH(QString, told);
        QByteArray text = "Line,Station,X,Y,T1\n";
        // Line numbers step by 10 and y is ten times the number, so lines lie 100 m apart. The
        // default six digits of number() are enough for these values: 4100550 is written as
        // 4.10055e+06.
        const auto row = [&](int line, double s, double y) {
            text += QByteArray::number(line) + ',' + QByteArray::number(s) + ',' + QByteArray::number(500000 + 10 * s) +
                    ',' + QByteArray::number(4100000 + y) + ',' + QByteArray::number(48000 + s + line) + '\n';
        };
        for (int l = 10; l <= 100; l += 10) {
            for (int s = 1; s <= 8; ++s) {
                row(l, s, 10 * l);
                if (station && s == 4 && (!oneLine || l == 30))
                    row(l, 4.5, 10 * l);
            }
            if (!station && l == 50) {
                for (int s = 1; s <= 8; ++s) {
                    if (QByteArray(QTest::currentDataTag()).contains("55.5"))
                        text += "55.5," + QByteArray::number(s) + ',' + QByteArray::number(500000 + 10 * s) + ",4100550," +
                                QByteArray::number(48000 + s) + '\n';
                    else
                        row(55, s, 550);
                }
            }
        }
        auto volume = readSurvey(QStringLiteral("infill.csv"), text);
        QVERIFY(volume);
        // Loading accepts the infill: there is one more line, or one more station even if a single
        // line has it. The refusal therefore comes from the command and not from the reader.
        QCOMPARE(volume->GetMagneticVolumeObjInfo()->lineCount, quint64(station ? 10 : 11));
        QCOMPARE(volume->GetMagneticVolumeObjInfo()->stationCount, quint64(station ? 9 : 8));
        const QString pending = volume->GetPendingFileName();
        const QByteArray values = ovReadFile(pending);
        OvMagLogRecorder log(OvEventsLog::eWarning);
        QVERIFY(!OvMenuAgencyMagnetics::ContinueVolume(volume.get(), true, 1));
        QCOMPARE(volume->GetSliceCount(), 1u);
        QCOMPARE(ovReadFile(pending), values);
        QCOMPARE(log.texts, QStringList{told});
    }

    // A total-field survey continues as its anomaly plus its level: a level field stays itself both
    // ways, and the same anomaly on levels of 0, 50 and 50,000 nT comes out the same about its level
    // (the Part's kernel applied to the deviations from the level).
    void levelIsKept_data()
    {
        QTest::addColumn<bool>("upward");
        QTest::addColumn<int>("level");
        QTest::newRow("up 1") << true << 1;
        QTest::newRow("up 4") << true << 4;
        QTest::newRow("down 1") << false << 1;
        QTest::newRow("down 3") << false << 3;
    }
    void levelIsKept()
    {
        QFETCH(bool, upward);
        QFETCH(int, level);
        // Takes the last value of each station, which is the slice the latest continuation added.
        const auto sliceOf = [](OvMagneticProspectVolume& volume, int rows, int cols) {
            OvMagneticVolumeData handle(&volume);
            std::vector<double> out;
            for (int l = 0; l < rows; ++l)
                for (int s = 0; s < cols; ++s)
                    out.push_back(double(handle.GetLines()->at(size_t(l))->values[size_t(s)].back()));
            return out;
        };
        const int rows = 20, cols = 40;
        // In a level field all deviations from the mean are 0, so any kernel gives 0 and adding
        // the mean gives back 50,000.
        auto flat = ovMakeVolume(rows, cols, 1, [](int, int, int) { return 50000.0; });
        QVERIFY(OvMenuAgencyMagnetics::ContinueVolume(flat.get(), upward, level));
        for (const double v : sliceOf(*flat, rows, cols))
            QCOMPARE(v, 50000.0);
        // A 15 nT body near the survey's middle.
        const auto anomaly = [](int l, int s) { return 15.0 * std::exp(-((l - 9.5) * (l - 9.5) + (s - 18.0) * (s - 18.0)) / 20.0); };
        std::vector<double> alone(size_t(rows) * cols);
        for (int l = 0; l < rows; ++l)
            for (int s = 0; s < cols; ++s)
                alone[size_t(l) * cols + s] = double(float(anomaly(l, s)));
        // One expected result serves all three levels, because taking off the mean also takes off
        // the base.
        const std::vector<double> expected = aboutLevel(upward, level, rows, cols, alone);
        for (const double base : {0.0, 50.0, 50000.0}) {
            auto volume = ovMakeVolume(rows, cols, 1, [&](int l, int s, int) { return base + anomaly(l, s); });
            QVERIFY(OvMenuAgencyMagnetics::ContinueVolume(volume.get(), upward, level));
            const std::vector<double> got = sliceOf(*volume, rows, cols);
            // The allowed difference grows with the base, from about 1e-4 nT at 0 to about 1 nT at
            // 50,000. Rounding to float is coarser there, and continuing downward enlarges it.
            for (size_t i = 0; i < got.size(); ++i) {
                // Stored as floats: a reading of 50,000 nT keeps 4e-3 nT.
                QVERIFY2(std::fabs(got[i] - base - expected[i]) <= 1e-6 * (base + 1) * 20 + 1e-4,
                         qPrintable(QStringLiteral("level %1, node %2: %3 for %4").arg(base).arg(i).arg(got[i] - base).arg(expected[i])));
            }
        }
    }

    // Measured positions wander about their plan: 10 lines of 40 stations, both 25 m apart, each
    // position within 0.5 m of its plan, or turned 30 degrees and written to the whole metre, are
    // continued. A line or a station a quarter of the spacing or more off its place is refused by
    // name on whichever line it stands; one a fifth off is continued.
    void wanderingPositionsAreContinued_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("wander");
        QTest::addColumn<double>("rounding");
        QTest::addColumn<int>("movedLine");
        QTest::addColumn<int>("movedStation");
        QTest::addColumn<double>("moved");
        QTest::addColumn<QString>("told");
        const QString only = QStringLiteral(" Only a survey whose lines lie evenly apart, and whose stations do, can be continued.");
        // A moved line of -1 means that nothing is moved, and a moved station of -1 that the whole
        // line is. An empty text means that the survey must be continued without a warning.
        QTest::newRow("within half a metre of the plan") << 0.0 << 0.5 << 0.0 << -1 << -1 << 0.0 << QString();
        QTest::newRow("turned 30 degrees, to the whole metre") << 30.0 << 0.0 << 1.0 << -1 << -1 << 0.0 << QString();
        QTest::newRow("line 6 five metres off") << 0.0 << 0.5 << 0.0 << 6 << -1 << 5.0 << QString();
        QTest::newRow("line 6 eight metres off") << 0.0 << 0.0 << 0.0 << 6 << -1 << 8.0
            << QStringLiteral("Magnetic volume [Survey]: line 6 lies 33 from line 5, where its lines lie 25 apart.") + only;
        QTest::newRow("station 12 of line 7 five metres off") << 0.0 << 0.0 << 0.0 << 7 << 12 << 5.0 << QString();
        QTest::newRow("station 12 of line 7 eight metres off") << 0.0 << 0.0 << 0.0 << 7 << 12 << 8.0
            << QStringLiteral("Magnetic volume [Survey]: station 12 of line 7 lies 33 from station 11, where its "
                              "stations lie 25 apart.") + only;
    }
    void wanderingPositionsAreContinued()
    {
        QFETCH(double, degrees);
        QFETCH(double, wander);
        QFETCH(double, rounding);
        QFETCH(int, movedLine);
        QFETCH(int, movedStation);
        QFETCH(double, moved);
        QFETCH(QString, told);
        std::mt19937 random(7);
        // With a wander of 0 both bounds are 0 and each offset is 0, so the same code writes the
        // exact plan.
        std::uniform_real_distribution<double> offset(-wander, wander);
        const double c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
        QByteArray text = "Line,Station,X,Y,T1\n";
        for (int l = 1; l <= 10; ++l)
            for (int st = 1; st <= 40; ++st) {
                // Along the line, across it; a moved line or station shifts away from the one before.
                double a = 25.0 * st + offset(random), b = 25.0 * l + offset(random);
                // Moves the whole line across its direction, while the test below moves one
                // station along it.
                if (l == movedLine && movedStation < 0)
                    b += moved;
                if (l == movedLine && st == movedStation)
                    a += moved;
                // Turns the plan about its origin. At 30 degrees a step of 25 m along a line
                // becomes 21.65 m in x and 12.5 m in y, so neither coordinate alone shows the
                // spacing.
                double x = 500000 + a * c - b * s, y = 4100000 + a * s + b * c;
                // A rounding of 0 means none, and dividing by it would make the coordinates
                // useless.
                if (rounding > 0) {
                    x = std::round(x / rounding) * rounding;
                    y = std::round(y / rounding) * rounding;
                }
                text += QByteArray::number(l) + ',' + QByteArray::number(st) + ',' + QByteArray::number(x, 'f', 3) + ',' +
                        QByteArray::number(y, 'f', 3) + ',' + QByteArray::number(50000 + st + l) + '\n';
            }
        auto volume = readSurvey(QStringLiteral("wander.csv"), text);
        QVERIFY(volume);
        OvMagLogRecorder log(OvEventsLog::eWarning);
        // The command's answer and its message must agree: it succeeds exactly when there is
        // nothing to tell.
        QCOMPARE(OvMenuAgencyMagnetics::ContinueVolume(volume.get(), true, 1), told.isEmpty());
        QCOMPARE(log.texts, told.isEmpty() ? QStringList() : QStringList{told});
    }

    // A save that fails takes the new slice back, so values and counts still agree.
    void failedSaveRollsBack()
    {
        // Permissions do not bind root, so the save would succeed and there would be no failure to
        // roll back.
        if (geteuid() == 0)
            QSKIP("Running as root: the folder cannot be made unwritable.");
        auto volume = ovMakeVolume(2, 3, 1, [](int, int s, int) { return s; });
        QFile folder(m_project->folder());
        const QFile::Permissions before = folder.permissions();
        // The lines are fetched while the folder is still usable, and the same handle later shows
        // whether the added values were taken out again.
        OvMagneticVolumeData handle(volume.get());
        QVERIFY(handle.GetLines());
        // Without write permission on the folder no new file can be made in it, which is what
        // makes the save fail.
        QVERIFY(folder.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        // Listens for critical entries, the recorder's default. A failed save is reported as one,
        // whereas the refusals in the other tests are warnings.
        OvMagLogRecorder log;
        const bool continued = OvMenuAgencyMagnetics::ContinueVolume(volume.get(), true, 1);
        // Restored before any check on the result. A failed check leaves the function at once, and
        // the later tests would then find the folder locked.
        folder.setPermissions(before);
        QVERIFY(!continued);
        QCOMPARE(volume->GetSliceCount(), 1u);
        QCOMPARE(handle.GetLines()->at(0)->values[0].size(), size_t(1));
        QVERIFY(!log.texts.isEmpty());
    }

    void settingDialog()
    {
        OvPageContinuationSetting dialog;
        // These start at values other than the dialog's own, so the checks show that the dialog
        // has filled them in.
        bool upward = false;
        int level = 0;
        QVERIFY(dialog.GetContinuationSetting(upward, level));
        QVERIFY(upward);
        QCOMPARE(level, 1);
        // The limit matches the coefficient table, where any level past 4 gets the row of level 4.
        QCOMPARE(dialog.spinLevel->maximum(), 4);
        dialog.show();
        QTest::mouseClick(dialog.BtnCancel, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    // The menu command: the dialog's choice is applied, the project becomes modified;
    // a cancelled dialog changes nothing.
    void menuCommand()
    {
        OvTestMainWindow main;
        auto volume = ovMakeVolume(3, 4, 1, [](int l, int s, int) { return l * s; });
        OvObjNode node;
        node.SetEmbedObject(volume.get());
        OvMenuAgencyMagnetics agency;
        QMenu menu;
        // slotContinuation takes no arguments, so the node it works on has to be handed over here
        // before it is invoked.
        agency.AppendPopupMenu(&node, &menu);
        auto* route = dynamic_cast<OvDataMsgRoute*>(GetMessageRoute());
        // Cleared first, so that a flag set later can only come from the commands below.
        route->SetModifiedFlag(false);
        // The hook answers in place of a user, so the modal dialog does not hold up the test.
        OvUiPrompts::SetDialogHook([](QDialog*) { return int(QDialog::Rejected); });
        QVERIFY(QMetaObject::invokeMethod(&agency, "slotContinuation"));
        QCOMPARE(volume->GetSliceCount(), 1u);
        QVERIFY(!route->IsModified());
        // Sets the dialog's controls before accepting, so the choice travels the same way as a
        // user's: from the controls through the dialog to the command.
        OvUiPrompts::SetDialogHook([](QDialog* dialog) {
            auto* settings = qobject_cast<OvPageContinuationSetting*>(dialog);
            settings->radDownword->setChecked(true);
            settings->spinLevel->setValue(3);
            return int(QDialog::Accepted);
        });
        QVERIFY(QMetaObject::invokeMethod(&agency, "slotContinuation"));
        // Taken out again so that dialogs in later tests do not get this answer.
        OvUiPrompts::SetDialogHook(nullptr);
        QCOMPARE(volume->GetSliceCount(), 2u);
        QVERIFY(route->IsModified());
        std::vector<double> slice0(12);
        for (int l = 0; l < 3; ++l)
            for (int s = 0; s < 4; ++s)
                slice0[size_t(l) * 4 + s] = l * s;
        const std::vector<double> expected = aboutLevel(false, 3, 3, 4, slice0);
        OvMagneticVolumeData handle(volume.get());
        QCOMPARE(handle.GetLines()->at(2)->values[3][1], float(expected[11]));
    }

private:
    std::unique_ptr<OvUiTestProject> m_project;

    // The survey of text, written into the project's folder as name, read with its one value column.
    std::unique_ptr<OvMagneticProspectVolume> readSurvey(const QString& name, const QByteArray& text)
    {
        const QString file = m_project->folder() + QLatin1Char('/') + name;
        // A failed write gives null, as does a failed load, so callers check the volume before
        // using it.
        if (!ovMagWrite(file, text))
            return nullptr;
        OvTaskMagneticDataParam param = ovSurveyParam(file);
        // These tables have a single value column, where ovSurveyParam expects two, so the volume
        // gets one slice.
        param.m_valueColumns = {4};
        return OvThreadMagneticDataReader::ReadVolume(param);
    }
};

OV_UI_TEST_MAIN(TestContinuation)
#include "tst_continuation.moc"
