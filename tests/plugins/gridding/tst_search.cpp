/*
 * Checks a sample search that gathers the neighbours of a grid node by ellipse, sectors and count
 * limits, mostly by comparing its answers with reference answers computed here by plain loops and
 * sorts. A small helper holds the samples, the searcher and a pointer to its parameter. A test
 * changes the parameter through that pointer, builds the index, then asks for neighbours, and the
 * build has to come after the changes. Results are compared as exact coordinate and value triples,
 * often in order, because the order by sector and distance is part of what is tested. Parameter
 * rules, grid spacing and the anisotropic distance are covered beside the search.
 */
#include "OvAnisotropy.h"
#include "OvDataTestFixture.h"
#include "OvEstGridSearcher.h"
#include "OvGriddingTestSupport.h"

#include <QtTest>

#include <algorithm>
#include <set>
#include <tuple>

using namespace OvGriddingTest;

namespace {
constexpr double kPi = 3.14159265358979323846;

// Holds what one search needs. The list is declared before the searcher, which is given its
// address, so it is destroyed after the searcher.
struct Searcher
{
    OvEstimatorSamples list;
    OvEstGridSearcher searcher;
    // Borrowed, not owned: it points at the parameter handed to the searcher, so that tests can go
    // on changing it after the hand-over.
    OvEstGridSearcherParam* param = nullptr;

    // Leaves the index unbuilt, so a test can first set the parameter and must then call build()
    // before find().
    explicit Searcher(const std::vector<Ov3DPoint>& points)
        : list(samples(points))
    {
        auto p = gridParam<OvEstGridSearcherParam>(0, 100, 0, 100, 51, 51);
        // Taken before the move, since p no longer holds the parameter afterwards.
        param = p.get();
        searcher.SetParameter(std::move(p));
    }
    // Rebuilds the index after the parameter changed.
    void build() { searcher.SetSampleList(&list); }
    // Starts from an empty list at each call. The list can hold samples even when the search
    // reports failure, as blankRuleAndMinimum checks, so a test that cares about the verdict
    // passes ok.
    std::vector<Ov3DPoint> find(double x, double y, bool stopAtSame, bool* ok = nullptr)
    {
        std::vector<Ov3DPoint> found;
        const bool result = searcher.SearchNeighbors(x, y, found, stopAtSame);
        if (ok)
            *ok = result;
        return found;
    }
};

using Key = std::tuple<double, double, double>;
// Includes z, so two samples at one place with different values stay distinct. Comparison is
// exact, which works because the search is expected to hand back the input values unchanged.
Key key(const Ov3DPoint& p)
{
    return {p.x, p.y, p.z};
}

// The ellipse test written from its definition: d < r1 r2 / sqrt(r1^2 sin^2 a + r2^2 cos^2 a).
bool insideEllipse(double dx, double dy, double r1, double r2, double angleDeg)
{
    const double d = std::hypot(dx, dy);
    // The direction is measured from the ellipse's own first axis, so turning the ellipse amounts
    // to subtracting its angle.
    const double a = std::atan2(dy, dx) - angleDeg * kPi / 180.0;
    // With r1 = 20 and r2 = 10, an offset along the axis has sin 0 and cos 1, giving 200 / 10 =
    // 20; across it the result is 200 / 20 = 10. Both radii at 0 would give 0 / 0, so callers pass
    // positive radii.
    const double radius = r1 * r2 / std::sqrt(r1 * r1 * std::sin(a) * std::sin(a) + r2 * r2 * std::cos(a) * std::cos(a));
    // Strict, so a sample exactly on the ellipse is outside.
    return d < radius;
}

// Sectors are counted counterclockwise from the ellipse's axis. With 4 sectors and angle 0, the
// offset (-3, 3) lies at 135 degrees, and 4 * 135 / 360 = 1.5 gives sector 1; with angle 90 it
// lies at 45 and falls in sector 0.
int sectorOf(double dx, double dy, int sectors, double angleDeg)
{
    double a = std::atan2(dy, dx) * 180.0 / kPi - angleDeg;
    // atan2 returns -180 to 180 and the ellipse angle may be any size, so the difference is
    // brought into 0 to 360 first. The offset (1, -1) gives -45, hence 315, which is sector 3 of
    // 4.
    while (a < 0)
        a += 360;
    while (a >= 360)
        a -= 360;
    // Keeps the index in range should the product round up to the sector count for an angle just
    // below 360.
    return std::min(sectors - 1, static_cast<int>(sectors * a / 360.0));
}
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row; the column names must match those in QFETCH.
class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    // The rule numbers are the case labels in parameterRules(), so the two have to be changed
    // together. Rule 0 reaches the default branch and shows that the starting parameter is valid,
    // so a refusal in another row comes from that row's change.
    void parameterRules_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<bool>("valid");
        QTest::newRow("defaults") << 0 << true;
        QTest::newRow("tolerance -0.001") << 1 << false;
        QTest::newRow("tolerance 0") << 2 << true;
        QTest::newRow("empty name") << 3 << false;
        QTest::newRow("x max below x min") << 4 << false;
        QTest::newRow("no data limit") << 5 << false;
        QTest::newRow("zero sectors") << 6 << false;
        // Same sector count as the row above, but valid, because the sector rule applies only
        // while the search is on.
        QTest::newRow("zero sectors, search off") << 7 << true;
        QTest::newRow("negative radius") << 8 << false;
        QTest::newRow("radius 0") << 9 << true;
        QTest::newRow("2^32 columns") << 10 << false;
    }
    void parameterRules()
    {
        QFETCH(int, rule);
        QFETCH(bool, valid);
        auto p = gridParam<OvEstGridSearcherParam>(0, 10, 0, 10, 11, 11);
        switch (rule) {
        case 1: p->samePointTolerance = -0.001; break;
        case 2: p->samePointTolerance = 0.0; break;
        case 3: p->outputName.clear(); break;
        case 4: p->xMax = -1; break;
        case 5: p->dataLimit.SetLimitToIvalid(); break;
        case 6: p->sectorCount = 0; break;
        case 7: p->sectorCount = 0; p->searchFlag = false; break;
        case 8: p->radius1 = -1; break;
        case 9: p->radius1 = p->radius2 = 0; break;
        // The cast comes before the shift: shifting a 32-bit int by 32 would be undefined.
        case 10: p->xNodeCount = quint64(1) << 32; break;
        default: break;
        }
        QCOMPARE(p->IsValid(), valid);
    }

    // The spacing is the extent divided by the intervals, one fewer than the nodes: 10 / (11 - 1)
    // = 1 and 20 / (5 - 1) = 5. A single node has no interval and gives 0 instead of a division by
    // zero.
    void spacings()
    {
        auto p = gridParam<OvEstGridSearcherParam>(0, 10, 0, 20, 1, 1);
        QCOMPARE(p->GetDx(), 0.0);
        QCOMPARE(p->GetDy(), 0.0);
        p->xNodeCount = 11;
        p->yNodeCount = 5;
        QCOMPARE(p->GetDx(), 1.0);
        QCOMPARE(p->GetDy(), 5.0);
        // Minimum and maximum now coincide at 0. The spacing is 0 and the parameter stays valid,
        // unlike a maximum below the minimum.
        p->xMax = 0;
        QCOMPARE(p->GetDx(), 0.0);
        QVERIFY(p->IsValid());
    }

    // Without a parameter there is no invalid value to return, so the answer is 0; with one but no
    // samples, the answer is its targetInvalidValue.
    void estimateWithoutParameterOrSamples()
    {
        OvEstGridSearcher searcher;
        QCOMPARE(searcher.Estimate(1, 1), 0.0);
        auto p = gridParam<OvEstGridSearcherParam>(0, 10, 0, 10, 11, 11);
        p->targetInvalidValue = -99;
        searcher.SetParameter(std::move(p));
        OvEstimatorSamples empty;
        searcher.SetSampleList(&empty);
        QCOMPARE(searcher.Estimate(1, 1), -99.0);
    }

    // A ratio divides the offset across the main direction before squaring: 1 across with ratio
    // 0.5 counts as 2, so 4, while 1 along it stays 1. An angle of 90 swaps which of dx and dy is
    // along. The second ratio does the same for dz.
    void anisotropy_data()
    {
        QTest::addColumn<double>("angle1");
        QTest::addColumn<double>("ratio1");
        QTest::addColumn<double>("ratio2");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("dz");
        QTest::addColumn<double>("expected");
        QTest::newRow("defaults") << 0.0 << 1.0 << 1.0 << 3.0 << 4.0 << 0.0 << 25.0;
        QTest::newRow("ratio 0.5 along") << 0.0 << 0.5 << 1.0 << 1.0 << 0.0 << 0.0 << 1.0;
        QTest::newRow("ratio 0.5 across") << 0.0 << 0.5 << 1.0 << 0.0 << 1.0 << 0.0 << 4.0;
        QTest::newRow("angle 90 along") << 90.0 << 0.5 << 1.0 << 0.0 << 1.0 << 0.0 << 1.0;
        QTest::newRow("angle 90 across") << 90.0 << 0.5 << 1.0 << 1.0 << 0.0 << 0.0 << 4.0;
        QTest::newRow("ratio 2 of 0.5") << 0.0 << 1.0 << 0.5 << 0.0 << 0.0 << 1.0 << 4.0;
        // A ratio of 0 must still give a finite distance, here 1e30, and not infinity.
        QTest::newRow("ratio 0") << 0.0 << 0.0 << 1.0 << 0.0 << 1.0 << 0.0 << 1e30;
    }
    void anisotropy()
    {
        QFETCH(double, angle1);
        QFETCH(double, ratio1);
        QFETCH(double, ratio2);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(double, dz);
        QFETCH(double, expected);
        OvAnisotropy a;
        a.Set(angle1, 0, 0, ratio1, ratio2);
        // The tolerance is relative, since the expected values run from 1 to 1e30 and one absolute
        // bound could not suit both.
        QVERIFY(std::fabs(a.GetSquaredDistance(dx, dy, dz) - expected) <= 1e-8 * expected);
        OvAnisotropy copy;
        // Assigned after default construction to exercise the assignment operator. Distances are
        // compared as well as IsEqual, so a copy that took the settings but not what the distance
        // needs would fail.
        copy = a;
        QVERIFY(copy.IsEqual(a));
        QCOMPARE(copy.GetSquaredDistance(dx, dy, dz), a.GetSquaredDistance(dx, dy, dz));
    }

    // Sector order of the result: sector 0 first, whatever the distances.
    void sectors_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QString>("order");
        QTest::newRow("angle 0") << 0.0 << "NE NW SW SE";
        // Turned by 90 degrees, sector 0 starts at north. The north-west sample at 135 degrees
        // becomes 45 and leads, while the north-east one at 45 becomes -45, hence 315, and comes
        // last.
        QTest::newRow("angle 90") << 90.0 << "NW SW SE NE";
    }
    void sectors()
    {
        QFETCH(double, angle);
        QFETCH(QString, order);
        // Nearest last in sector order, so distance order would differ.
        Searcher s({{54, 54, 1}, {47, 53, 2}, {48, 48, 3}, {51, 49, 4}});
        s.param->sectorCount = 4;
        s.param->maxEmptySectors = 4;
        // With minimum and maximum both 4, the search cannot end before it has all four samples.
        s.param->maxDataAll = s.param->maxDataPerSector = s.param->minDataAll = 4;
        s.param->radius1 = s.param->radius2 = 20;
        s.param->ellipseAngle = angle;
        s.build();
        const std::vector<Ov3DPoint> found = s.find(50, 50, true);
        // The z value serves as a label that travels through the search. The distances from (50,
        // 50) are about 5.7, 4.2, 2.8 and 1.4 for z 1 to 4, so ordering by distance alone would
        // give SE SW NW NE.
        const QMap<int, QString> names{{1, "NE"}, {2, "NW"}, {3, "SW"}, {4, "SE"}};
        QStringList got;
        for (const Ov3DPoint& p : found)
            got << names.value(static_cast<int>(p.z));
        QCOMPARE(got.join(' '), order);
    }

    void ellipse_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("found");
        // Radius 1 = 20 along 90 degrees, radius 2 = 10.
        QTest::newRow("1.5 r2 north") << 50.0 << 65.0 << true;
        // The same 15 units as the row above, but across the long axis, where the limit is 10 and
        // not 20.
        QTest::newRow("1.5 r2 east") << 65.0 << 50.0 << false;
        // The distance equals the radius of 20 and the comparison is strict, so the sample is left
        // out; the next row, at 19.999, is in.
        QTest::newRow("exactly r1 north, angle 0 frame") << 50.0 << 70.0 << false;
        QTest::newRow("just inside r1") << 50.0 << 69.999 << true;
    }
    void ellipse()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, found);
        Searcher s({{x, y, 7}});
        s.param->sectorCount = 1;
        s.param->maxEmptySectors = 1;
        s.param->minDataAll = 1;
        s.param->radius1 = 20;
        s.param->radius2 = 10;
        s.param->ellipseAngle = 90;
        s.build();
        QCOMPARE(s.find(50, 50, true).size(), size_t(found ? 1 : 0));
        // A sample at exactly radius 1 along the angle, in a frame without rounding.
        Searcher t({{70, 50, 7}});
        t.param->sectorCount = 1;
        t.param->maxEmptySectors = 1;
        t.param->minDataAll = 1;
        t.param->radius1 = 20;
        t.param->radius2 = 10;
        t.build();
        QVERIFY(t.find(50, 50, true).empty());
    }

    // A blank sample sits exactly on the node and a valued one 1e-7 beside it. The blank must
    // neither be returned nor stop the valued one from counting as the sample on the node.
    void samePointBlankAndRepeats()
    {
        // The test does not set originalInvalidValue, so it relies on the parameter from gridParam
        // already treating this value as blank.
        const double blank = 1.70141e38;
        Searcher s({{30, 30, blank}, {30, 30.0000001, 5}, {60, 60, 1}, {60, 60, 2}, {61, 61, 3}});
        useAllSamples(*s.param, 10);
        s.build();
        // On the node: alone with stop at same point, among the others without.
        std::vector<Ov3DPoint> found = s.find(30, 30, true);
        QCOMPARE(found.size(), size_t(1));
        QCOMPARE(found[0].z, 5.0);
        found = s.find(30, 30, false);
        // Five samples go in and three come out: the blank and the second sample at (60, 60) are
        // dropped.
        QCOMPARE(found.size(), size_t(3));
        QCOMPARE(found[0].z, 5.0);
        // The repeated position keeps its first z.
        std::set<double> zs;
        for (const Ov3DPoint& p : found)
            zs.insert(p.z);
        QCOMPARE(zs, (std::set<double>{5, 1, 3}));
        // Radii of 0 find only what lies on the node.
        s.param->radius1 = s.param->radius2 = 0;
        s.build();
        QCOMPARE(s.find(30, 30, false).size(), size_t(1));
        QVERIFY(s.find(45, 45, false).empty());
    }

    // The sector count of 0 and the radii of 1 would find nothing from (0, 0), where the nearest
    // sample is about 14 away, so three samples returned shows that these settings are ignored.
    // The blank is still left out.
    void searchFlagOffUsesEverySample()
    {
        Searcher s({{10, 10, 1}, {90, 90, 2}, {50, 50, 1.70141e38}, {20, 80, 3}});
        s.param->searchFlag = false;
        s.param->sectorCount = 0;
        s.param->radius1 = s.param->radius2 = 1;
        s.build();
        bool ok = false;
        const std::vector<Ov3DPoint> found = s.find(0, 0, true, &ok);
        QVERIFY(ok);
        QCOMPARE(found.size(), size_t(3));
        // The list keeps the input order. By distance from (0, 0), the sample at (20, 80) would
        // come before the one at (90, 90) and the last z would be 2.
        QCOMPARE(found[2].z, 3.0);
    }

    void blankRuleAndMinimum()
    {
        // Everything north-east of the node: three of four sectors stay empty.
        Searcher s({{60, 60, 1}, {62, 61, 2}, {65, 70, 3}});
        s.param->sectorCount = 4;
        s.param->maxDataAll = s.param->maxDataPerSector = 10;
        s.param->minDataAll = 2;
        s.param->radius1 = s.param->radius2 = 100;
        // Three empty sectors are fewer than 4, so they do not hold the search back once it has
        // its minimum of 2.
        s.param->maxEmptySectors = 4;
        s.build();
        // Stops at the minimum: the two nearest.
        bool ok = false;
        // The distances are about 14.1, 16.3 and 25, so the sample at (65, 70) is the one left
        // out.
        QCOMPARE(s.find(50, 50, true, &ok).size(), size_t(2));
        QVERIFY(ok);
        // Goes on for more sectors, then blanks: three sectors stay empty.
        s.param->maxEmptySectors = 2;
        s.build();
        QCOMPARE(s.find(50, 50, true, &ok).size(), size_t(3));
        QVERIFY(!ok);
        s.param->maxEmptySectors = 4;
        // Three samples cannot meet a minimum of 5. The search fails on count this time, since the
        // empty sectors are within their limit again, and it still returns what it found.
        s.param->minDataAll = 5;
        s.build();
        QCOMPARE(s.find(50, 50, true, &ok).size(), size_t(3));
        QVERIFY(!ok);
    }

    // Against brute force on random sets: every sample inside a random ellipse.
    void insideEllipseMatchesBruteForce()
    {
        std::mt19937 gen(7);
        // Nodes reach past the grid's 0 to 100, so ellipses that cover few or no samples occur
        // too. Radii start at 1, which keeps the division in insideEllipse away from 0 / 0.
        std::uniform_real_distribution<double> u(-40, 140), r(1, 60), ang(-360, 360);
        for (int round = 0; round < 6; ++round) {
            const std::vector<Ov3DPoint> points = randomPoints(400 + 300 * round, 100 + round);
            Searcher s(points);
            // The cap is the number of samples, so it cannot cut the list short. The radii are
            // assigned afterwards and so replace whatever this helper sets.
            useAllSamples(*s.param, points.size());
            s.param->samePointTolerance = 0;
            s.param->radius1 = r(gen);
            s.param->radius2 = r(gen);
            s.param->ellipseAngle = ang(gen);
            s.build();
            for (int node = 0; node < 60; ++node) {
                const double x = u(gen), y = u(gen);
                // Sets, because this test asks which samples are found and leaves their order to
                // the tests below.
                std::set<Key> expected;
                for (const Ov3DPoint& p : points) {
                    if (insideEllipse(p.x - x, p.y - y, s.param->radius1, s.param->radius2, s.param->ellipseAngle))
                        expected.insert(key(p));
                }
                std::set<Key> got;
                for (const Ov3DPoint& p : s.find(x, y, false))
                    got.insert(key(p));
                QCOMPARE(got, expected);
            }
        }
    }

    // Against brute force: with one sector and the minimum equal to the maximum, the k nearest, nearest first.
    void nearestMatchBruteForce()
    {
        std::mt19937 gen(11);
        std::uniform_real_distribution<double> u(-200, 300);
        const std::vector<Ov3DPoint> points = randomPoints(3000, 5);
        for (quint64 k : {1, 5, 16, 64}) {
            Searcher s(points);
            useAllSamples(*s.param, k, 1e9);
            s.build();
            for (int node = 0; node < 80; ++node) {
                const double x = u(gen), y = u(gen);
                // A fresh copy for each node, as the sort reorders it.
                std::vector<Ov3DPoint> expected = points;
                // Squared distances sort the same way as distances and need no square root.
                std::stable_sort(expected.begin(), expected.end(), [&](const Ov3DPoint& a, const Ov3DPoint& b) {
                    return (a.x - x) * (a.x - x) + (a.y - y) * (a.y - y) < (b.x - x) * (b.x - x) + (b.y - y) * (b.y - y);
                });
                // Needs k to be at most the 3000 samples; a larger k would pad the list with
                // default points.
                expected.resize(k);
                const std::vector<Ov3DPoint> got = s.find(x, y, true);
                QCOMPARE(got.size(), expected.size());
                for (size_t i = 0; i < k; ++i)
                    QCOMPARE(key(got[i]), key(expected[i]));
            }
        }
    }

    // Against brute force: each sector keeps its nearest samples up to its cap.
    void sectorCapsMatchBruteForce()
    {
        std::mt19937 gen(3);
        std::uniform_real_distribution<double> u(0, 100);
        const std::vector<Ov3DPoint> points = randomPoints(2000, 9);
        Searcher s(points);
        s.param->sectorCount = 6;
        s.param->maxEmptySectors = 6;
        // This limit and the minimum below exceed the 2000 samples, so neither can end the search
        // early, and the cap of 7 per sector and the ellipse alone shape the list.
        s.param->maxDataAll = 100000;
        s.param->maxDataPerSector = 7;
        s.param->minDataAll = 100000;
        s.param->radius1 = 30;
        s.param->radius2 = 12;
        s.param->ellipseAngle = 35;
        s.build();
        for (int node = 0; node < 60; ++node) {
            const double x = u(gen), y = u(gen);
            std::vector<std::vector<Ov3DPoint>> bySector(6);
            std::vector<Ov3DPoint> sorted = points;
            std::stable_sort(sorted.begin(), sorted.end(), [&](const Ov3DPoint& a, const Ov3DPoint& b) {
                return std::hypot(a.x - x, a.y - y) < std::hypot(b.x - x, b.y - y);
            });
            // Samples come nearest first, so the first 7 that fall in a sector are its nearest 7.
            // The literal 30, 12 and 35 repeat the radii and angle set above and must change with
            // them.
            for (const Ov3DPoint& p : sorted) {
                if (!insideEllipse(p.x - x, p.y - y, 30, 12, 35))
                    continue;
                auto& list = bySector[static_cast<size_t>(sectorOf(p.x - x, p.y - y, 6, 35))];
                if (list.size() < 7)
                    list.push_back(p);
            }
            std::vector<Ov3DPoint> expected;
            for (const auto& list : bySector)
                expected.insert(expected.end(), list.begin(), list.end());
            bool ok = true;
            const std::vector<Ov3DPoint> got = s.find(x, y, true, &ok);
            // Six sectors of 7 hold at most 42 samples, far below the minimum of 100000, so the
            // search reports failure while its list is still checked.
            QVERIFY(!ok);
            QCOMPARE(got.size(), expected.size());
            for (size_t i = 0; i < got.size(); ++i)
                QCOMPARE(key(got[i]), key(expected[i]));
        }
    }

    // Nodes beyond the samples' edge, where sectors face away from every sample and the search stops
    // once the sectors that face the samples are full: the samples found are those of the whole
    // search written from its definition (each sector's nearest up to its cap inside the ellipse;
    // with a model's floor, the nearest the caps passed over up to it), whatever the node.
    void searchBeyondTheEdgeMatchesBruteForce_data()
    {
        QTest::addColumn<int>("sectors");
        QTest::addColumn<int>("cap");
        QTest::addColumn<double>("angle");
        QTest::addColumn<bool>("floor");
        QTest::addColumn<double>("radius1");
        QTest::addColumn<double>("radius2");
        QTest::newRow("8 sectors of 2") << 8 << 2 << 0.0 << false << 200.0 << 200.0;
        QTest::newRow("4 sectors of 4, the ellipse turned") << 4 << 4 << 35.0 << false << 200.0 << 200.0;
        QTest::newRow("8 sectors of 2, a floor of 8") << 8 << 2 << 10.0 << true << 200.0 << 200.0;
        QTest::newRow("3 sectors of 3, a radius that binds") << 3 << 3 << 0.0 << false << 9.0 << 9.0;
        QTest::newRow("2 sectors of 5, an ellipse 20 by 6 turned 60 degrees") << 2 << 5 << 60.0 << false << 20.0 << 6.0;
        QTest::newRow("8 sectors of 2, a floor of 8, an ellipse 25 by 10") << 8 << 2 << -20.0 << true << 25.0 << 10.0;
    }
    void searchBeyondTheEdgeMatchesBruteForce()
    {
        QFETCH(int, sectors);
        QFETCH(int, cap);
        QFETCH(double, angle);
        QFETCH(bool, floor);
        QFETCH(double, radius1);
        QFETCH(double, radius2);
        // A searcher whose model takes at least 8 samples, as a local fit of a plane would.
        struct FloorSearcher : OvEstGridSearcher
        {
            bool floor = false;
            // With the flag off both overrides return 0, so the rows without a floor run through
            // the same class.
            quint64 SearchFloor(quint64) const override { return floor ? 8 : 0; }
            quint64 ModelTerms() const override { return floor ? 3 : 0; }
        };
        // Some samples share their place with another, of another value.
        std::vector<Ov3DPoint> points = randomPoints(3000, 21);
        for (size_t i = 0; i < 60; ++i) {
            // Copied by value, because emplace_back may reallocate the vector and leave a
            // reference dangling. The last index used is 59 * 37 = 2183, within the 3000 random
            // samples.
            const Ov3DPoint twin = points[i * 37];
            points.emplace_back(twin.x, twin.y, twin.z + 1);
        }
        const OvEstimatorSamples list = samples(points);
        double westEdge = points.front().x;
        for (const Ov3DPoint& q : points)
            westEdge = std::min(westEdge, q.x);
        FloorSearcher searcher;
        searcher.floor = floor;
        auto p = gridParam<OvEstGridSearcherParam>(-30, 130, -30, 130, 41, 41);
        p->sectorCount = sectors;
        p->maxEmptySectors = 2;
        // Sectors times cap, so this maximum is reached just when all sectors are full: 16 samples
        // for 8 sectors of 2.
        p->maxDataAll = quint64(sectors * cap);
        p->maxDataPerSector = quint64(cap);
        // With the floor on, the parameter asks for 2 samples, yet the reference below still waits
        // for 8, because the model's floor raises the minimum.
        p->minDataAll = floor ? 2 : 8;
        p->radius1 = radius1;
        p->radius2 = radius2;
        p->ellipseAngle = angle;
        p->samePointTolerance = 0;
        searcher.SetParameter(std::move(p));
        searcher.SetSampleList(&list);
        std::mt19937 gen(5);
        std::uniform_real_distribution<double> u(-30, 130);
        int outside = 0;
        for (int node = 0; node < 300; ++node) {
            // Every tenth node on the samples' west edge.
            const double x = node % 10 == 0 ? westEdge : u(gen), y = u(gen);
            outside += x < 0 || x > 100 || y < 0 || y > 100;
            // The search keeps the first sample of each place.
            std::vector<Ov3DPoint> sorted;
            std::set<std::pair<double, double>> places;
            for (const Ov3DPoint& q : points) {
                // The place is recorded only for samples inside the ellipse. insert() reports
                // false for a place already seen, so the twin appended later, with z + 1, is
                // dropped.
                if (insideEllipse(q.x - x, q.y - y, radius1, radius2, angle) && places.insert({q.x, q.y}).second)
                    sorted.push_back(q);
            }
            std::stable_sort(sorted.begin(), sorted.end(), [&](const Ov3DPoint& a, const Ov3DPoint& b) {
                return std::hypot(a.x - x, a.y - y) < std::hypot(b.x - x, b.y - y);
            });
            std::vector<std::vector<Ov3DPoint>> bySector(static_cast<size_t>(sectors)), passedBySector(static_cast<size_t>(sectors));
            // Nearest first; the stop rule: the maximum from all, or no more empty sectors than
            // allowed (fewer than 2) with the minimum; samples at the stopping distance all in.
            size_t kept = 0, passed = 0;
            int empty = sectors;
            double stopAt = -1;
            for (const Ov3DPoint& q : sorted) {
                const double d = std::hypot(q.x - x, q.y - y);
                // Once the stop distance is set, samples at that same distance are still taken.
                // Exact comparison works because both values come from the same expression.
                if (stopAt >= 0 && d != stopAt)
                    break;
                const size_t s = size_t(sectorOf(q.x - x, q.y - y, sectors, angle));
                if (bySector[s].size() < size_t(cap)) {
                    // Subtracts 1 when this is the sector's first sample, so it must run before
                    // the push.
                    empty -= bySector[s].empty();
                    bySector[s].push_back(q);
                    ++kept;
                } else if (floor && passed < 8) {
                    passedBySector[s].push_back(q);
                    ++passed;
                }
                // For 8 sectors of 2 this means 16 samples kept, or at least 8 kept with samples
                // in 7 or more sectors.
                if (stopAt < 0 && (kept >= size_t(sectors * cap) || (empty < 2 && kept >= 8)))
                    stopAt = d;
            }
            // The floor takes the nearest passed over, as many as it lacks.
            size_t lacking = floor && kept < 8 ? 8 - kept : 0;
            std::vector<Ov3DPoint> takenPassed;
            // Walks the list sorted over all sectors again, since the samples passed over are
            // stored per sector and the nearest of them have to be chosen across sectors.
            for (const Ov3DPoint& q : sorted) {
                if (lacking == 0)
                    break;
                const size_t s = size_t(sectorOf(q.x - x, q.y - y, sectors, angle));
                if (std::find_if(passedBySector[s].begin(), passedBySector[s].end(),
                                 [&](const Ov3DPoint& o) { return key(o) == key(q); }) != passedBySector[s].end()) {
                    takenPassed.push_back(q);
                    --lacking;
                }
            }
            std::vector<Ov3DPoint> expected;
            for (int s = 0; s < sectors; ++s) {
                expected.insert(expected.end(), bySector[size_t(s)].begin(), bySector[size_t(s)].end());
                // A sample was passed over because its sector was already full of samples no
                // farther away, so appending it here keeps the sector ordered nearest first.
                for (const Ov3DPoint& q : takenPassed)
                    if (sectorOf(q.x - x, q.y - y, sectors, angle) == s)
                        expected.push_back(q);
            }
            std::vector<Ov3DPoint> got;
            // The verdict is not read, as this test compares the samples alone, including at nodes
            // where too few are found.
            searcher.SearchNeighbors(x, y, got, false);
            const QString where = QStringLiteral("node %1 at %2, %3").arg(node).arg(x).arg(y);
            QVERIFY2(got.size() == expected.size(), qPrintable(where));
            for (size_t i = 0; i < got.size(); ++i)
                QVERIFY2(key(got[i]) == key(expected[i]), qPrintable(where + QStringLiteral(", sample %1").arg(i)));
        }
        // Guards the test itself: nodes are drawn from a square 160 wide around one 100 wide, so
        // well over half should fall outside, and a change of ranges that lost them would be
        // noticed.
        QVERIFY(outside > 100);
    }

    // The nearest asked of the index directly answers what the nearest of the whole
    // search's list answers, blanks included, at every node of the table's searches.
    void nearestDirectMatchesTheFullSearch_data()
    {
        QTest::addColumn<int>("sectors");
        QTest::addColumn<quint64>("maxAll");
        QTest::addColumn<quint64>("perSector");
        QTest::addColumn<quint64>("minimum");
        QTest::addColumn<quint64>("maxEmpty");
        QTest::addColumn<double>("radius1");
        QTest::addColumn<double>("radius2");
        QTest::addColumn<double>("angle");
        QTest::addColumn<bool>("search");
        // The search the page proposes: 4 sectors, 64 samples, minimum 8, the radius over all.
        QTest::newRow("proposed") << 4 << quint64(64) << quint64(64) << quint64(8) << quint64(4) << 300.0 << 300.0 << 0.0 << true;
        QTest::newRow("one sector") << 1 << quint64(16) << quint64(16) << quint64(3) << quint64(1) << 300.0 << 300.0 << 0.0 << true;
        // Small radii: nodes with too few samples inside blank.
        QTest::newRow("short radius blanks") << 4 << quint64(64) << quint64(64) << quint64(8) << quint64(4) << 9.0 << 9.0 << 0.0 << true;
        QTest::newRow("turned ellipse") << 8 << quint64(32) << quint64(8) << quint64(5) << quint64(8) << 14.0 << 5.0 << 30.0 << true;
        QTest::newRow("minimum above the data") << 4 << quint64(5000) << quint64(5000) << quint64(3000) << quint64(4) << 300.0 << 300.0 << 0.0 << true;
        // Rules where the whole search decides: empty sectors blank, caps below the minimum,
        // a stop before the minimum.
        QTest::newRow("empty sectors blank") << 4 << quint64(64) << quint64(64) << quint64(2) << quint64(1) << 12.0 << 12.0 << 0.0 << true;
        // Four sectors of 2 hold at most 8 samples, so one empty sector leaves 6, below the
        // minimum of 7, and the node blanks.
        QTest::newRow("cap below minimum") << 4 << quint64(64) << quint64(2) << quint64(7) << quint64(4) << 20.0 << 20.0 << 45.0 << true;
        QTest::newRow("stop before minimum") << 4 << quint64(3) << quint64(64) << quint64(6) << quint64(4) << 20.0 << 20.0 << 0.0 << true;
        QTest::newRow("no search") << 4 << quint64(64) << quint64(64) << quint64(8) << quint64(4) << 1.0 << 1.0 << 0.0 << false;
    }
    void nearestDirectMatchesTheFullSearch()
    {
        QFETCH(int, sectors);
        QFETCH(quint64, maxAll);
        QFETCH(quint64, perSector);
        QFETCH(quint64, minimum);
        QFETCH(quint64, maxEmpty);
        QFETCH(double, radius1);
        QFETCH(double, radius2);
        QFETCH(double, angle);
        QFETCH(bool, search);
        // Random samples, a lattice whose nodes halfway between have four equally near
        // samples (in four sectors), samples on nodes, a blank and a repeated position.
        std::vector<Ov3DPoint> points = randomPoints(1500, 17);
        // An 11 by 11 lattice with a spacing of 2. The node (41, 41) lies equally far from (40,
        // 40), (42, 40), (40, 42) and (42, 42), and the z values, i * 100 + j, tell which one was
        // chosen.
        for (int j = 0; j <= 10; ++j)
            for (int i = 0; i <= 10; ++i)
                points.emplace_back(40 + i * 2.0, 40 + j * 2.0, i * 100.0 + j);
        points.emplace_back(6, 6, 1e30);
        points.emplace_back(10, 10, 5);
        points.emplace_back(10, 10, 6);
        Searcher s(points);
        s.param->originalInvalidValue = 1e30;
        s.param->searchFlag = search;
        s.param->sectorCount = sectors;
        s.param->maxDataAll = maxAll;
        s.param->maxDataPerSector = perSector;
        s.param->minDataAll = minimum;
        s.param->maxEmptySectors = maxEmpty;
        s.param->radius1 = radius1;
        s.param->radius2 = radius2;
        s.param->ellipseAngle = angle;
        s.param->samePointTolerance = 0.01;
        s.build();
        int estimated = 0, blank = 0;
        for (int j = -10; j <= 110; ++j) {
            for (int i = -10; i <= 110; ++i) {
                const double x = i, y = j;
                // The nearest of the full search's list, as it has always been chosen.
                bool expectedOk = false;
                const std::vector<Ov3DPoint> found = s.find(x, y, true, &expectedOk);
                // A successful search with an empty list has no nearest sample, so it counts as
                // blank.
                expectedOk = expectedOk && !found.empty();
                Ov3DPoint expected;
                if (expectedOk) {
                    expected = found.front();
                    double best = std::numeric_limits<double>::max();
                    // 1e-4 is the square of the same-point tolerance of 0.01 set above. Within it
                    // the first sample is the one on the node and is kept as it is.
                    if ((x - expected.x) * (x - expected.x) + (y - expected.y) * (y - expected.y) > 1e-4) {
                        for (const Ov3DPoint& p : found) {
                            const double d2 = (p.y - y) * (p.y - y) + (p.x - x) * (p.x - x);
                            // Strict, so among equally near samples the first in the list wins,
                            // which is the one in the lowest sector. SearchNearest has to break
                            // ties the same way.
                            if (d2 < best) {
                                best = d2;
                                expected = p;
                            }
                        }
                    }
                }
                Ov3DPoint got;
                const bool ok = s.searcher.SearchNearest(x, y, got);
                QVERIFY2(ok == expectedOk, qPrintable(QStringLiteral("node %1 %2").arg(x).arg(y)));
                if (!ok) {
                    ++blank;
                    continue;
                }
                ++estimated;
                QVERIFY2(key(got) == key(expected), qPrintable(QStringLiteral("node %1 %2").arg(x).arg(y)));
            }
        }
        // Holds even for the minimum of 3000, which the 1624 samples cannot meet, because a node
        // lying on a sample takes that sample alone.
        QVERIFY(estimated > 0);
        // Rows whose name contains one of these words must produce blank nodes, so renaming a row
        // can switch this check on or off.
        if (QByteArray(QTest::currentDataTag()).contains("blank") || QByteArray(QTest::currentDataTag()).contains("minimum"))
            QVERIFY(blank > 0);
    }

    // Clustered and far-away samples: the build stays linear and far nodes still find them.
    void clusteredAndFarNodes()
    {
        std::vector<Ov3DPoint> points = randomPoints(20000, 4, 0, 0.001, 0, 0.001);
        // One sample far from the cluster stretches the extent about a million times, so an index
        // of equal cells over that extent would crowd the 20000 others into one cell.
        points.emplace_back(1000, 1000, 9);
        Searcher s(points);
        useAllSamples(*s.param, 1, 1e9);
        s.build();
        // From (5000, 5000) the lone sample is about 5657 away and the cluster about 7071, so the
        // lone sample must win.
        QCOMPARE(s.find(5000, 5000, true).front().z, 9.0);
        QCOMPARE(s.find(-1e7, 3e6, true).size(), size_t(1));
    }
};

// The Q_OBJECT class is defined in this source file, so the output of moc is included below to
// supply its meta-object code.
OV_DATA_TEST_MAIN(TestSearch)
#include "tst_search.moc"
