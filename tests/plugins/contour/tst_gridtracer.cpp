#include "OvContourBoundaryTracer.h"
#include "OvContourCurve.h"
#include "OvContourGeneralEditInfo.h"
#include "OvContourGridData.h"
#include "OvContourGridTracer.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <tuple>

namespace {

constexpr double kBlank = 1.70141e38;
using Node = std::pair<int, int>;
using EdgeKey = std::tuple<int, int, int>;
using Grid = std::vector<double>;

Grid makeGrid(int ni, int nj, const std::function<double(int, int)>& f)
{
    Grid g(size_t(ni) * nj);
    for (int j = 0; j < nj; ++j)
        for (int i = 0; i < ni; ++i)
            g[size_t(j) * ni + i] = f(i, j);
    return g;
}

// A grid drawn as text, top row last: '.' a valid node, '#' a blank one.
Grid maskGrid(const QStringList& rows, int& ni, int& nj)
{
    nj = rows.size();
    ni = rows.first().size();
    Grid g(size_t(ni) * nj);
    for (int j = 0; j < nj; ++j)
        for (int i = 0; i < ni; ++i)
            g[size_t(j) * ni + i] = rows[j][i] == QLatin1Char('#') ? kBlank : 1.0;
    return g;
}

std::vector<std::vector<Node>> ringsOf(const Grid& g, int ni, int nj)
{
    OvContourBoundarySet set(nj, ni);
    OvContourBoundaryTracer(&set, g.data(), nj, ni, kBlank);
    std::vector<std::vector<Node>> rings;
    for (const auto& ring : set.rings) {
        std::vector<Node> nodes;
        for (const auto& n : ring.nodes)
            nodes.emplace_back(int(n.i), int(n.j));
        rings.push_back(nodes);
    }
    return rings;
}

std::vector<OvCurveDrawArray> traceAll(const Grid& g, int ni, int nj, double level, int threads = 1)
{
    std::vector<OvContourGridTracer::LevelCurves> result;
    OvContourGridTracer tracer;
    tracer.threadCount = threads;
    double lo = 1e300, hi = -1e300;
    for (double v : g) {
        if (v != kBlank) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    if (!tracer.Run(g.data(), ni, nj, kBlank, lo, hi, {level}, result))
        return {};
    return result.front();
}

bool isClosed(const OvCurveDrawArray& c)
{
    return c.points.size() >= 3 && c.points.front().x == c.points.back().x &&
           c.points.front().y == c.points.back().y;
}

// The edge a curve point lies on: on an i-edge the y is whole, on a j-edge the x.
EdgeKey edgeOf(const OvContourIndexPoint& p)
{
    if (p.y == std::floor(p.y) && p.x != std::floor(p.x))
        return EdgeKey(int(std::floor(p.x)), int(p.y), 0);
    return EdgeKey(int(p.x), int(std::floor(p.y)), 1);
}

// Every edge the level crosses strictly between two valid nodes, found without the tracer.
std::set<EdgeKey> crossedEdges(const Grid& g, int ni, int nj, double level)
{
    std::set<EdgeKey> edges;
    auto z = [&](int i, int j) { return g[size_t(j) * ni + i]; };
    auto crossed = [&](double a, double b) {
        return a != kBlank && b != kBlank && std::min(a, b) < level && level < std::max(a, b);
    };
    for (int j = 0; j < nj; ++j)
        for (int i = 0; i < ni; ++i) {
            if (i + 1 < ni && crossed(z(i, j), z(i + 1, j)))
                edges.insert(EdgeKey(i, j, 0));
            if (j + 1 < nj && crossed(z(i, j), z(i, j + 1)))
                edges.insert(EdgeKey(i, j, 1));
        }
    return edges;
}

// The cell both edges border, or none.
bool shareCell(const EdgeKey& a, const EdgeKey& b, Node& cell)
{
    auto cells = [](const EdgeKey& e) {
        const int i = std::get<0>(e), j = std::get<1>(e);
        return std::get<2>(e) == 0 ? std::vector<Node>{{i, j}, {i, j - 1}} : std::vector<Node>{{i, j}, {i - 1, j}};
    };
    for (const Node& x : cells(a))
        for (const Node& y : cells(b))
            if (x == y) {
                cell = x;
                return true;
            }
    return false;
}


// The values with the nodes on a level raised by the tracer's step, checked against what
// the raise must do: a node off every level keeps its value; a node on a level leaves it
// upwards, strictly below the next level, raised by delta as nearly as the values can
// hold it (no value lies nearer to level + delta), or by the least step there is (no
// value between the level and the node) where delta is lost to rounding. The first node
// that breaks it as text, empty when all keep it.
QString raisedNodes(const Grid& g, const std::vector<double>& levels, double delta, Grid& raised)
{
    raised = g;
    OvContourGridTracer::NudgeLevelNodes(raised.data(), raised.size(), levels, delta);
    std::vector<double> sorted(levels);
    std::sort(sorted.begin(), sorted.end());
    const auto number = [](double v) { return QString::number(v, 'g', 17); };
    for (size_t k = 0; k < g.size(); ++k) {
        const double v = g[k], w = raised[k];
        if (!std::binary_search(sorted.begin(), sorted.end(), v)) {
            if (w != v)
                return QStringLiteral("node %1 off every level moved from %2 to %3").arg(k).arg(number(v), number(w));
            continue;
        }
        const auto next = std::upper_bound(sorted.begin(), sorted.end(), v);
        const double ceiling = next == sorted.end() ? HUGE_VAL : *next;
        if (!(v < w && w < ceiling))
            return QStringLiteral("node %1 on level %2 went to %3, not strictly between it and the next level")
                .arg(k)
                .arg(number(v), number(w));
        // Long double holds the differences of neighbouring values and delta exactly enough.
        const long double miss = (long double)w - v - delta;
        const double neighbour = std::nextafter(w, miss >= 0 ? HUGE_VAL : -HUGE_VAL);
        const bool byDelta = std::fabs(miss) <= std::fabs((long double)neighbour - w) / 2;
        const bool deltaLost = delta <= ((long double)std::nextafter(v, HUGE_VAL) - v) / 2;
        const bool leastStep = std::nextafter(w, -HUGE_VAL) == v;
        if (!byDelta && !(deltaLost && leastStep))
            return QStringLiteral("node %1 on level %2 was raised by %3, not by delta %4 as nearly as the values hold it")
                .arg(k)
                .arg(number(v), number(double((long double)w - v)), number(delta));
    }
    return QString();
}

// A level's crossings by the definition: the edges of cells with four valid corners
// that the level cuts strictly between their two nodes, with the interpolated point.
// The values are those with the nodes on a level raised (raisedNodes).
struct Reference
{
    Grid values;
    int ni = 0, nj = 0;
    std::map<EdgeKey, OvContourIndexPoint> crossings;

    bool valid(int i, int j) const { return values[size_t(j) * ni + i] != kBlank; }
    bool fullCell(int i, int j) const
    {
        return i >= 0 && j >= 0 && i + 1 < ni && j + 1 < nj && valid(i, j) && valid(i + 1, j) && valid(i, j + 1) &&
               valid(i + 1, j + 1);
    }
    // The full cells beside an edge.
    int fullCells(const EdgeKey& e) const
    {
        const int i = std::get<0>(e), j = std::get<1>(e);
        return std::get<2>(e) == 0 ? int(fullCell(i, j)) + int(fullCell(i, j - 1))
                                   : int(fullCell(i, j)) + int(fullCell(i - 1, j));
    }
};

Reference referenceOf(const Grid& raised, int ni, int nj, double level)
{
    Reference r;
    r.values = raised;
    r.ni = ni;
    r.nj = nj;
    auto z = [&](int i, int j) { return r.values[size_t(j) * ni + i]; };
    auto add = [&](int i, int j, int kind) {
        const double a = z(i, j), b = kind == 0 ? z(i + 1, j) : z(i, j + 1);
        if (!(std::min(a, b) < level && level < std::max(a, b)) || r.fullCells(EdgeKey(i, j, kind)) == 0)
            return;
        const double t = (level - a) / (b - a);
        r.crossings[EdgeKey(i, j, kind)] = kind == 0 ? OvContourIndexPoint{i + t, double(j)}
                                                     : OvContourIndexPoint{double(i), j + t};
    };
    for (int j = 0; j < nj; ++j)
        for (int i = 0; i < ni; ++i) {
            if (i + 1 < ni && r.valid(i, j) && r.valid(i + 1, j))
                add(i, j, 0);
            if (j + 1 < nj && r.valid(i, j) && r.valid(i, j + 1))
                add(i, j, 1);
        }
    return r;
}

// The edge a traced point lies on, found among the reference's crossings.
bool edgeAt(const Reference& r, const OvContourIndexPoint& p, EdgeKey& edge)
{
    const int i = int(std::floor(p.x)), j = int(std::floor(p.y));
    for (const EdgeKey& e : {EdgeKey(i, j, 0), EdgeKey(i, j, 1)}) {
        auto found = r.crossings.find(e);
        if (found != r.crossings.end() && std::fabs(found->second.x - p.x) < 1e-12 &&
            std::fabs(found->second.y - p.y) < 1e-12) {
            edge = e;
            return true;
        }
    }
    return false;
}

// The curves against the reference: every crossing in exactly one curve, every vertex
// a crossing, consecutive vertices in one full cell, a cell crossed at most twice and
// then by segments joining neighbouring sides, open curves ending where a full cell
// meets a cell that is not, closed curves really closing. Empty when all hold.
QString checkAgainstReference(const std::vector<OvCurveDrawArray>& curves, const Reference& r)
{
    std::map<EdgeKey, int> uses;
    std::map<Node, std::vector<std::pair<EdgeKey, EdgeKey>>> segments;
    for (const OvCurveDrawArray& c : curves) {
        if (c.points.empty())
            return QStringLiteral("an empty curve");
        const bool closed = isClosed(c);
        std::vector<EdgeKey> edges;
        for (size_t k = 0; k < c.points.size(); ++k) {
            EdgeKey e;
            if (!edgeAt(r, c.points[k], e))
                return QStringLiteral("vertex (%1, %2) is no crossing").arg(c.points[k].x).arg(c.points[k].y);
            edges.push_back(e);
            if (!(closed && k + 1 == c.points.size()))
                ++uses[e];
        }
        for (size_t k = 0; k + 1 < edges.size(); ++k) {
            Node cell;
            if (!shareCell(edges[k], edges[k + 1], cell) || !r.fullCell(cell.first, cell.second))
                return QStringLiteral("a segment outside a full cell near (%1, %2)")
                    .arg(c.points[k].x)
                    .arg(c.points[k].y);
            segments[cell].emplace_back(edges[k], edges[k + 1]);
        }
        if (!closed) {
            for (const EdgeKey& end : {edges.front(), edges.back()}) {
                if (r.fullCells(end) != 1)
                    return QStringLiteral("an open curve ends inside the valid region at (%1, %2, %3)")
                        .arg(std::get<0>(end))
                        .arg(std::get<1>(end))
                        .arg(std::get<2>(end));
            }
        }
    }
    for (const auto& crossing : r.crossings) {
        const int n = uses.count(crossing.first) ? uses[crossing.first] : 0;
        if (n != 1)
            return QStringLiteral("crossing (%1, %2, %3) is in %4 curves")
                .arg(std::get<0>(crossing.first))
                .arg(std::get<1>(crossing.first))
                .arg(std::get<2>(crossing.first))
                .arg(n);
    }
    for (const auto& cell : segments) {
        if (cell.second.size() > 2)
            return QStringLiteral("cell (%1, %2) has %3 segments").arg(cell.first.first).arg(cell.first.second)
                .arg(cell.second.size());
        if (cell.second.size() == 2)
            for (const auto& segment : cell.second)
                if (std::get<2>(segment.first) == std::get<2>(segment.second))
                    return QStringLiteral("a saddle joins opposite sides");
    }
    return QString();
}

} // namespace

class TestGridTracer : public QObject
{
    Q_OBJECT

private slots:
    void boundaryRings_data()
    {
        QTest::addColumn<QStringList>("mask");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2 x 2 without blanks") << QStringList{"..", ".."} << "0,0 1,0 1,1 0,1";
        QTest::newRow("3 x 3 perimeter from the origin")
            << QStringList{"...", "...", "..."} << "0,0 1,0 2,0 2,1 2,2 1,2 0,2 0,1";
        QTest::newRow("two neighbours amid blanks") << QStringList{"####", "#..#", "####"} << "1,1 2,1";
        QTest::newRow("an isolated node") << QStringList{"###", "#.#", "###"} << "";
        QTest::newRow("all blank") << QStringList{"##", "##"} << "";
        // The outer walk turns in at (0, 2) toward the hole, backs out of the dead end there
        // and goes on to (0, 1) without that node; the second ring runs round the hole.
        QTest::newRow("a hole in the middle")
            << QStringList{"....", ".#..", "....", "...."} << "0,0 1,0 2,0 3,0 3,1 3,2 3,3 2,3 1,3 0,3 0,1"
                                                              "|0,0 1,0 2,0 2,1 2,2 1,2 0,2 0,1";
    }

    void boundaryRings()
    {
        QFETCH(QStringList, mask);
        QFETCH(QString, expected);
        int ni = 0, nj = 0;
        const Grid g = maskGrid(mask, ni, nj);
        QStringList rings;
        for (const auto& ring : ringsOf(g, ni, nj)) {
            QStringList nodes;
            for (const Node& n : ring)
                nodes << QStringLiteral("%1,%2").arg(n.first).arg(n.second);
            rings << nodes.join(QLatin1Char(' '));
        }
        QCOMPARE(rings.join(QLatin1Char('|')), expected);
    }

    // The holder copies the nodes it is given, replaces them on a second copy, and keeps its
    // window inside the grid.
    void gridDataHolder()
    {
        OvContourGridData data(kBlank);
        data.NI = 3;
        data.NJ = 2;
        const Grid first{1, 2, 3, 4, 5, 6}, second{6, 5, 4, 3, 2, 1};
        QVERIFY(data.SetNodes(first.data()));
        QCOMPARE(data.At(2, 1), 6.0);
        QVERIFY(data.SetNodes(second.data()));
        QCOMPARE(data.At(2, 1), 1.0);
        QVERIFY(!data.SetNodes(nullptr));
        data.SetWindow(-1, 7.9, 0.5, 1.2);
        QCOMPARE(data.i0, 0);
        QCOMPARE(data.i1, 2);
        QCOMPARE(data.j0, 0);
        QCOMPARE(data.j1, 1);
        data.FreeNodes();
        QVERIFY(!data.nodes);
        OvContourGridData empty(kBlank);
        QVERIFY(empty.SetNodes(first.data()));
        // A new holder: no nodes, the range 0 to 1, the window at 0; the window keeps its bounds.
        OvContourGridData fresh(-9999.990234375);
        QCOMPARE(fresh.valueMin, 0.0);
        QCOMPARE(fresh.valueMax, 1.0);
        QVERIFY(fresh.flag);
        QVERIFY(!fresh.Values());
        QCOMPARE(fresh.blank, -9999.990234375);
        fresh.NI = 5;
        fresh.NJ = 4;
        fresh.SetWindow(0, 4.7, 1.2, 3);
        QCOMPARE(fresh.firstUpper, 4.7);
        QCOMPARE(fresh.secondLower, 1.2);
        QCOMPARE(fresh.i1, 4);
        QCOMPARE(fresh.j0, 1);
    }

    // The edit info the threads fill, handed to each level's engine, which keeps it and
    // releases itself with its curves.
    void editInfoAndRelease()
    {
        OvContourGeneralEditInfo info(-9999.990234375);
        QCOMPARE(info.rowCount, 0u);
        QCOMPARE(info.columnCount, 0u);
        QVERIFY(info.flag);
        QCOMPARE(info.count, 0u);
        QVERIFY(!info.secondFlag);
        QCOMPARE(info.blank, -9999.990234375);
        info.blank = kBlank;
        info.rowCount = 5;
        info.columnCount = 6;

        const Grid g = makeGrid(6, 5, [](int i, int j) { return std::hypot(i - 2.5, j - 2.1); });
        OvContourGridData data(kBlank);
        data.NI = 6;
        data.NJ = 5;
        data.SetWindow(0, 5, 0, 4);
        data.UseNodes(g.data());
        auto* curve = new OvContourCurve;
        curve->SetEditInfo(&info);
        curve->SetEditInfo(nullptr);
        QCOMPARE(curve->GetEditInfo(), &info);
        curve->SetContourGridData(&data);
        curve->level = 1.5;
        curve->blank = info.blank;
        QVERIFY(curve->Trace());
        QCOMPARE(curve->closedCurves.size(), size_t(1));
        QVERIFY(isClosed(curve->closedCurves.front()));
        // Under ASan a leak or a double free here fails the run.
        curve->Release();
    }

    // The inner nodes of a strip one node wide must be passed twice: they are attempted first.
    void stripNodesArePassedTwice()
    {
        int ni = 0, nj = 0;
        const Grid g = maskGrid({"######", "#....#", "######"}, ni, nj);
        OvContourBoundarySet set(nj, ni);
        OvContourBoundaryTracer tracer(&set, g.data(), nj, ni, kBlank);
        QCOMPARE(tracer.MultiPassNodes(), (std::vector<Node>{{2, 1}, {3, 1}}));
        for (const auto& ring : set.rings)
            QVERIFY(ring.nodes.size() >= 2);
    }

    // A ring of 600 000 nodes is walked with the walk's own stack.
    void longRingWithoutRecursion()
    {
        const int nj = 300000;
        const Grid g(size_t(2) * nj, 1.0);
        OvContourBoundarySet set(nj, 2);
        OvContourBoundaryTracer(&set, g.data(), nj, 2, kBlank);
        QCOMPARE(set.rings.size(), size_t(1));
        QCOMPARE(set.rings.front().nodes.size(), size_t(2) * nj);
    }

    // Independent checks over random grids: every crossing is used once, every vertex lies
    // on its edge at the linearly interpolated place, consecutive vertices share a cell,
    // saddle cells join neighbouring edges, open curves end on the boundary, closed ones close.
    void randomGridsAgainstIndependentChecks_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("ni");
        QTest::addColumn<int>("nj");
        for (int seed = 1; seed <= 6; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 6 + seed * 3 << 5 + seed * 2;
    }

    void randomGridsAgainstIndependentChecks()
    {
        QFETCH(int, seed);
        QFETCH(int, ni);
        QFETCH(int, nj);
        std::mt19937 random{quint32(seed)};
        std::uniform_real_distribution<double> value(0.0, 10.0);
        const Grid g = makeGrid(ni, nj, [&](int, int) { return value(random); });
        for (double level : {2.5, 5.0, 7.25}) {
            const auto curves = traceAll(g, ni, nj, level);
            std::multiset<EdgeKey> used;
            std::map<Node, std::vector<std::pair<EdgeKey, EdgeKey>>> segmentsInCell;
            for (const OvCurveDrawArray& c : curves) {
                QCOMPARE(c.level, level);
                const size_t n = isClosed(c) ? c.points.size() - 1 : c.points.size();
                for (size_t k = 0; k < n; ++k) {
                    const EdgeKey e = edgeOf(c.points[k]);
                    used.insert(e);
                    const int i = std::get<0>(e), j = std::get<1>(e);
                    const double z0 = g[size_t(j) * ni + i];
                    const double z1 = std::get<2>(e) == 0 ? g[size_t(j) * ni + i + 1] : g[size_t(j + 1) * ni + i];
                    const double t = (level - z0) / (z1 - z0);
                    const double got = std::get<2>(e) == 0 ? c.points[k].x - i : c.points[k].y - j;
                    QVERIFY(std::fabs(got - t) < 1e-12);
                }
                for (size_t k = 0; k + 1 < c.points.size(); ++k) {
                    Node cell;
                    const EdgeKey a = edgeOf(c.points[k]), b = edgeOf(c.points[k + 1]);
                    QVERIFY2(shareCell(a, b, cell), "consecutive vertices in one cell");
                    segmentsInCell[cell].emplace_back(a, b);
                }
                if (!isClosed(c)) {
                    // Both ends on the grid's edge.
                    for (const auto& p : {c.points.front(), c.points.back()})
                        QVERIFY(p.x == 0 || p.y == 0 || p.x == ni - 1 || p.y == nj - 1);
                }
            }
            const std::set<EdgeKey> expected = crossedEdges(g, ni, nj, level);
            QCOMPARE(used.size(), expected.size());
            QCOMPARE(std::set<EdgeKey>(used.begin(), used.end()), expected);
            for (const auto& cell : segmentsInCell) {
                if (cell.second.size() != 2)
                    continue;
                // A saddle: each segment joins two edges that meet at a corner, never opposite sides.
                for (const auto& segment : cell.second)
                    QVERIFY(std::get<2>(segment.first) != std::get<2>(segment.second));
            }
        }
    }

    // Every crossing beside scattered blank nodes belongs to exactly one curve, and
    // curves end only at the border of the valid region, whatever the blanks look like.
    void crossingsAgainstTheDefinition_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("seed");
        QTest::addColumn<double>("blankShare");
        QTest::newRow("noise, 2% blank") << 0 << 11 << 0.02;
        QTest::newRow("noise, 15% blank") << 0 << 12 << 0.15;
        QTest::newRow("noise, 30% blank") << 0 << 13 << 0.30;
        QTest::newRow("smooth, 15% blank, map offset") << 1 << 14 << 0.15;
        QTest::newRow("diagonal blank chains") << 2 << 15 << 0.0;
        QTest::newRow("one-node holes") << 3 << 16 << 0.0;
        QTest::newRow("blanks on the border") << 4 << 17 << 0.0;
        QTest::newRow("whole values: levels through nodes, 10% blank") << 5 << 18 << 0.10;
        QTest::newRow("near flat at 4.1e6: levels through nodes, 10% blank") << 6 << 19 << 0.10;
    }

    void crossingsAgainstTheDefinition()
    {
        QFETCH(int, pattern);
        QFETCH(int, seed);
        QFETCH(double, blankShare);
        const int ni = 83, nj = 71;
        std::mt19937 random{quint32(seed)};
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const double offset = pattern == 1 || pattern == 6 ? 4100000.0 : 0.0;
        // Pattern 6: a range of 1e-8 at map coordinates, where the raise of a node on a level
        // is far below half the values' rounding unit.
        const double unitAt = std::nextafter(offset, HUGE_VAL) - offset;
        Grid g = makeGrid(ni, nj, [&](int i, int j) {
            switch (pattern) {
            case 6:
                return offset + unitAt * int(unit(random) * 22);
            case 1:
            case 2:
            case 3:
            case 4:
                return offset + 5 + 3 * std::sin(i * 0.31) * std::cos(j * 0.23) + unit(random);
            case 5:
                return double(int(unit(random) * 9));
            default:
                return unit(random) * 10.0;
            }
        });
        for (int j = 0; j < nj; ++j)
            for (int i = 0; i < ni; ++i) {
                bool blank = unit(random) < blankShare;
                if (pattern == 2)
                    blank = blank || ((i + j) % 9 == 0 && i % 3 != 0) || ((i - j + 100) % 13 == 0 && j > 20);
                if (pattern == 3)
                    blank = blank || (i % 6 == 3 && j % 5 == 2);
                if (pattern == 4)
                    blank = blank || ((i == 0 || j == 0 || i == ni - 1 || j == nj - 1) && unit(random) < 0.4) ||
                            (i == 1 && j % 4 == 0);
                if (blank)
                    g[size_t(j) * ni + i] = kBlank;
            }
        std::vector<double> levels;
        if (pattern == 5)
            levels = {2.0, 3.5, 4.0, 6.0};
        else if (pattern == 0)
            levels = {1.5, 5.0, 7.25};
        else if (pattern == 6)
            levels = {offset + 5 * unitAt, offset + 10 * unitAt, offset + 15 * unitAt};
        else
            levels = {offset + 4.2, offset + 5.0, offset + 6.1};
        double lo = 1e300, hi = -1e300;
        for (double v : g)
            if (v != kBlank) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        std::vector<OvContourGridTracer::LevelCurves> result;
        OvContourGridTracer tracer;
        tracer.threadCount = 3;
        QVERIFY(tracer.Run(g.data(), ni, nj, kBlank, lo, hi, levels, result));
        QCOMPARE(result.size(), levels.size());
        Grid raised;
        const QString raise = raisedNodes(g, levels, OvContourGridTracer::NudgeDelta(lo, hi, levels), raised);
        QVERIFY2(raise.isEmpty(), qPrintable(raise));
        for (size_t k = 0; k < levels.size(); ++k) {
            const Reference r = referenceOf(raised, ni, nj, levels[k]);
            QVERIFY(!r.crossings.empty());
            const QString fault = checkAgainstReference(result[k], r);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("level %1: %2").arg(levels[k]).arg(fault)));
        }
    }

    // Around the apex of a cone the levels are circles: closed, on the radius within the
    // error of linear interpolation along a grid edge.
    void coneGivesCircles()
    {
        const int n = 41;
        const double c = 20.3;
        const Grid g = makeGrid(n, n, [c](int i, int j) { return std::hypot(i - c, j - c + 0.1); });
        for (double r : {5.0, 12.5}) {
            const auto curves = traceAll(g, n, n, r);
            QCOMPARE(curves.size(), size_t(1));
            const OvCurveDrawArray& circle = curves.front();
            QVERIFY(isClosed(circle));
            const double tolerance = 1.0 / (8 * (r - 1)) + 1e-12;
            for (const auto& p : circle.points)
                QVERIFY(std::fabs(std::hypot(p.x - c, p.y - c + 0.1) - r) <= tolerance);
        }
    }

    // A plane gives straight lines from one side of the grid to another.
    void planeGivesLines()
    {
        const int ni = 9, nj = 7;
        const Grid g = makeGrid(ni, nj, [](int i, int j) { return 0.5 * i + 1.3 * j; });
        for (double level : {1.1, 4.05, 8.15}) {
            const auto curves = traceAll(g, ni, nj, level);
            QCOMPARE(curves.size(), size_t(1));
            QVERIFY(!isClosed(curves.front()));
            for (const auto& p : curves.front().points)
                QVERIFY(std::fabs(0.5 * p.x + 1.3 * p.y - level) < 1e-12);
        }
    }

    // Blank nodes cut the curves: no vertex on an edge to a blank node, and a curve that
    // meets the hole ends on it.
    void blankNodesCutTheCurves()
    {
        const int ni = 12, nj = 10;
        Grid g = makeGrid(ni, nj, [](int i, int) { return double(i); });
        for (int j = 3; j <= 6; ++j)
            for (int i = 4; i <= 7; ++i)
                g[size_t(j) * ni + i] = kBlank;
        const auto curves = traceAll(g, ni, nj, 5.5);
        QCOMPARE(curves.size(), size_t(2));
        QCOMPARE(std::set<EdgeKey>([&] {
                     std::set<EdgeKey> s;
                     for (const auto& c : curves)
                         for (const auto& p : c.points)
                             s.insert(edgeOf(p));
                     return s;
                 }()),
                 crossedEdges(g, ni, nj, 5.5));
        for (const auto& c : curves)
            QVERIFY(!isClosed(c));
    }

    void degenerateGrids_data()
    {
        QTest::addColumn<int>("ni");
        QTest::addColumn<int>("nj");
        QTest::newRow("one row") << 7 << 1;
        QTest::newRow("one column") << 1 << 7;
        QTest::newRow("one node") << 1 << 1;
        QTest::newRow("two rows") << 7 << 2;
    }

    void degenerateGrids()
    {
        QFETCH(int, ni);
        QFETCH(int, nj);
        const Grid g = makeGrid(ni, nj, [](int i, int j) { return i + 2.0 * j; });
        const auto curves = traceAll(g, ni, nj, 2.5);
        if (ni > 1 && nj > 1) {
            QCOMPARE(curves.size(), size_t(1));
            // Two rows: the line crosses both rows and the columns between.
            QCOMPARE(curves.front().points.size(), size_t(4));
        } else {
            QVERIFY(curves.empty());
        }
    }

    void levelOutsideTheValues()
    {
        const Grid g = makeGrid(5, 5, [](int i, int j) { return i * j; });
        QVERIFY(traceAll(g, 5, 5, -1).empty());
        QVERIFY(traceAll(g, 5, 5, 100).empty());
    }

    // Levels 10 and 20 over values 0 to 100: a raise of 0.05 for nodes that sit on a level.
    void nodesOnALevelAreRaised()
    {
        QCOMPARE(OvContourGridTracer::NudgeDelta(0, 100, {10, 20}), 0.05);
        QCOMPARE(OvContourGridTracer::NudgeDelta(0, 100, {10, 11}), 0.01);
        std::vector<double> values{10, 15, 20, 30};
        OvContourGridTracer::NudgeLevelNodes(values.data(), values.size(), {10, 20}, 0.05);
        QCOMPARE(values, (std::vector<double>{10.05, 15, 20.05, 30}));
        // A peak exactly on the level still gives its closed curve.
        const Grid g = makeGrid(5, 5, [](int i, int j) { return (i == 2 && j == 2) ? 10.0 : 10.0 - 1 - (i + j) % 2; });
        const auto curves = traceAll(g, 5, 5, 10.0);
        QCOMPARE(curves.size(), size_t(1));
        QVERIFY(isClosed(curves.front()));
    }

    // A range of 1e-8 at 4.1e6: the raise is far below half the rounding unit there, yet
    // every node on a level leaves it, upwards and below the next level. Levels with no
    // value between them keep their nodes, which no raise could move off both.
    void nearFlatNodesLeaveTheirLevels()
    {
        const double base = 4100000.0, unit = std::nextafter(base, HUGE_VAL) - base;
        std::vector<double> levels{base + 15 * unit, base + 5 * unit, base + 10 * unit};
        std::vector<double> values;
        for (int m = 0; m <= 21; ++m)
            values.push_back(base + m * unit);
        const std::vector<double> before = values;
        const double delta = OvContourGridTracer::NudgeDelta(base, base + 1e-8, levels);
        QVERIFY(base + delta == base);
        OvContourGridTracer::NudgeLevelNodes(values.data(), values.size(), levels, delta);
        for (size_t k = 0; k < values.size(); ++k) {
            const bool onLevel = std::find(levels.begin(), levels.end(), before[k]) != levels.end();
            QVERIFY2(std::find(levels.begin(), levels.end(), values[k]) == levels.end(),
                     qPrintable(QStringLiteral("node %1 stays on its level").arg(k)));
            QCOMPARE(values[k] > before[k], onLevel);
            if (onLevel)
                QVERIFY(values[k] < before[k + 5]);
        }
        std::vector<double> touching{base, base + unit};
        OvContourGridTracer::NudgeLevelNodes(touching.data(), touching.size(), {base, base + unit}, delta);
        QCOMPARE(touching, (std::vector<double>{base, std::nextafter(base + unit, HUGE_VAL)}));
    }

    // An open curve runs from the crossing met first on the walk round the rings, each walk
    // ending with the segment from the ring's last node back to its first. Here the outer
    // ring's last segment, from (0, 0) to (1, 0), holds the start of a curve that ends on
    // the ring round a hole: the curve runs from the grid's edge to the hole, not back.
    void openCurveRunsFromTheFirstRingCrossing()
    {
        int ni = 0, nj = 0;
        Grid g = maskGrid({"......", "..##..", "..##..", "......", "......"}, ni, nj);
        for (double& v : g)
            if (v != kBlank)
                v = 0.0;
        g[1] = g[size_t(ni) + 1] = 1.0;
        QCOMPARE(ringsOf(g, ni, nj).front().front(), Node(1, 0));
        const auto curves = traceAll(g, ni, nj, 0.5);
        QCOMPARE(curves.size(), size_t(1));
        QStringList points;
        for (const auto& p : curves.front().points)
            points << QStringLiteral("%1,%2").arg(p.x).arg(p.y);
        QCOMPARE(points.join(QLatin1Char(' ')), QStringLiteral("0.5,0 0.5,1 1,1.5"));
    }

    // The curves do not depend on how many threads trace the levels.
    void threadCountDoesNotChangeTheResult()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> value(0.0, 100.0);
        const int ni = 60, nj = 50;
        const Grid g = makeGrid(ni, nj, [&](int, int) { return value(random); });
        std::vector<double> levels;
        for (int k = 1; k < 20; ++k)
            levels.push_back(k * 5.0);
        std::vector<OvContourGridTracer::LevelCurves> one, many;
        OvContourGridTracer tracer;
        tracer.threadCount = 1;
        QVERIFY(tracer.Run(g.data(), ni, nj, kBlank, 0, 100, levels, one));
        tracer.threadCount = 4;
        QVERIFY(tracer.Run(g.data(), ni, nj, kBlank, 0, 100, levels, many));
        QCOMPARE(one.size(), levels.size());
        for (size_t k = 0; k < levels.size(); ++k) {
            QCOMPARE(one[k].size(), many[k].size());
            for (size_t c = 0; c < one[k].size(); ++c) {
                QCOMPARE(one[k][c].points.size(), many[k][c].points.size());
                QCOMPARE(one[k][c].points.back().x, many[k][c].points.back().x);
            }
        }
    }

    void interruptedRunHandsOverNothing()
    {
        const Grid g = makeGrid(20, 20, [](int i, int j) { return double(i + j); });
        std::vector<OvContourGridTracer::LevelCurves> result;
        OvContourGridTracer tracer;
        tracer.isInterrupted = [] { return true; };
        QVERIFY(!tracer.Run(g.data(), 20, 20, kBlank, 0, 38, {5, 10, 15}, result));
        QVERIFY(result.empty());
    }

    // A large grid of noise is traced in bounded time (no quadratic ring matching).
    void largeNoisyGridWithBlanks()
    {
        const int ni = 700, nj = 600;
        std::mt19937 random(3);
        std::uniform_real_distribution<double> value(0.0, 10.0);
        Grid g = makeGrid(ni, nj, [&](int, int) { return value(random); });
        for (size_t k = 0; k < g.size(); k += 7)
            g[k] = kBlank;
        QElapsedTimer timer;
        timer.start();
        const auto curves = traceAll(g, ni, nj, 5.0, 2);
        QVERIFY(!curves.empty());
        QVERIFY(timer.elapsed() < 180000);
    }
};

QTEST_GUILESS_MAIN(TestGridTracer)
#include "tst_gridtracer.moc"
