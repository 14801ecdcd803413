/*
 * Tests the tracing of contour curves over triangle networks. A network is built either straight
 * from grid values or from the data model's nodes, edges and triangles, and a tracer then turns it
 * into point lists for one level. Simple surfaces such as a plane or a peak are checked against
 * their known geometry; random networks go to a checker that works out the expected crossings from
 * the network alone. The tests share no state, and the random inputs come from fixed seeds.
 */
#include "OvContourMesh.h"
#include "OvDelaunayTracer.h"
#include "OvContourMeshTracer.h"
#include "OvScatteredPointEdge.h"
#include "OvScatteredPointNode.h"
#include "OvScatteredPointTriangle.h"
#include "OvTriangleMesh.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <map>
#include <random>

namespace {

// Marks a grid node without a value. It is handed to BuildFromGrid, which must leave out the edges
// and triangles that touch such a node.
constexpr double kBlank = 1.70141e38;

// Calls f row by row with i running fastest, the layout BuildFromGrid is given here. Callers whose
// f draws random numbers depend on this call order for the same grid on each run.
std::vector<double> makeGrid(int nx, int ny, const std::function<double(int, int)>& f)
{
    std::vector<double> g(size_t(nx) * ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            g[size_t(j) * nx + i] = f(i, j);
    return g;
}

// The comparison is exact, so a curve counts as closed only when its last point repeats the first
// one without any rounding difference.
bool closed(const std::vector<Ov3DPoint>& c)
{
    return c.size() >= 3 && c.front().x == c.back().x && c.front().y == c.back().y;
}

// The same network as a grid gives, built in the data model's own classes.
void fillMesh(OvTriangleMesh& mesh, const std::vector<double>& g, int nx, int ny)
{
    auto& nodes = *mesh.GetPointNode();
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            auto* n = new OvScatteredPointNode(double(i), double(j));
            n->point.z = g[size_t(j) * nx + i];
            nodes.push_back(n);
        }
    // Valid only once all nodes are pushed, since it relies on their row-by-row order.
    auto node = [&](int i, int j) { return nodes[size_t(j) * nx + i]; };
    // All three arrays are indexed by the node where the edge starts, so entries of the last
    // column or row stay null where no edge starts there.
    std::vector<OvScatteredPointEdge*> h(nodes.size()), v(nodes.size()), d(nodes.size());
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i)
            h[size_t(j) * nx + i] = OvScatteredPointEdge::InstanceNewEdge(node(i, j), node(i + 1, j));
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i < nx; ++i)
            v[size_t(j) * nx + i] = OvScatteredPointEdge::InstanceNewEdge(node(i, j), node(i, j + 1));
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i)
            d[size_t(j) * nx + i] = OvScatteredPointEdge::InstanceNewEdge(node(i + 1, j), node(i, j + 1));
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            // k is the cell's lower left node. Both triangles use the same diagonal object d[k];
            // the first adds the lower and left edges, the second the upper edge h[k + nx] and the
            // right edge v[k + 1]. With nx = 9, cell 0 takes h[9] and v[1]. Sharing the objects is
            // what makes neighbouring triangles meet in one edge.
            const size_t k = size_t(j) * nx + i;
            for (auto* t : {OvScatteredPointTriangle::InstanceNewTriangle(d[k], h[k], v[k]),
                            OvScatteredPointTriangle::InstanceNewTriangle(d[k], h[k + nx], v[k + 1])})
                mesh.GetTriangle()->emplace(t->id, t);
        }
}


// A Delaunay network of random points with random values, in the data model's classes.
void fillDelaunay(OvTriangleMesh& mesh, int count, quint32 seed)
{
    std::mt19937 random{seed};
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Ov3DPoint> points;
    // Coordinates near 4100000 are stored in steps of about 5e-10, so crossings computed with a
    // differently arranged formula can differ in the last digits.
    for (int k = 0; k < count; ++k)
        points.emplace_back(500000 + 1000 * unit(random), 4100000 + 1000 * unit(random), 10 * unit(random));
    std::vector<OvIndexTriangle> triangles;
    OvDelaunayTracer().Triangulate(points, triangles);
    // Nodes are pushed in the order of points, so the corner indices of the triangles address them
    // directly.
    auto& nodes = *mesh.GetPointNode();
    for (const Ov3DPoint& p : points) {
        auto* n = new OvScatteredPointNode(p.x, p.y);
        n->point.z = p.z;
        nodes.push_back(n);
    }
    std::map<std::pair<quint32, quint32>, OvScatteredPointEdge*> edges;
    auto edge = [&](quint32 a, quint32 b) {
        // The smaller index goes first, so 7-3 and 3-7 both look up (3, 7). Two neighbouring
        // triangles walk their common side in opposite directions; without this order they would
        // get two separate edges instead of a shared one.
        const auto key = std::make_pair(std::min(a, b), std::max(a, b));
        auto found = edges.find(key);
        if (found != edges.end())
            return found->second;
        return edges[key] = OvScatteredPointEdge::InstanceNewEdge(nodes[key.first], nodes[key.second]);
    };
    for (const OvIndexTriangle& t : triangles) {
        auto* triangle =
            OvScatteredPointTriangle::InstanceNewTriangle(edge(t.v[0], t.v[1]), edge(t.v[1], t.v[2]), edge(t.v[2], t.v[0]));
        mesh.GetTriangle()->emplace(triangle->id, triangle);
    }
}

// The traced curves against the definition: each triangle with a corner above the level
// and one below carries exactly one segment, between the crossings of two of its edges;
// no other triangle carries one; a curve is closed only when its last point is its first,
// and an open curve ends on boundary edges. Empty when all hold.
QString checkMeshCurves(const OvContourMesh& mesh, double level, const std::vector<std::vector<Ov3DPoint>>& curves)
{
    // Maps the exact crossing point to its edge. The lookup allows no tolerance, so the
    // interpolation below must round just as the tracer's does, starting from node a.
    std::map<std::pair<double, double>, qint32> edgeAt;
    for (size_t e = 0; e < mesh.edges.size(); ++e) {
        const auto& a = mesh.nodes[size_t(mesh.edges[e].a)];
        const auto& b = mesh.nodes[size_t(mesh.edges[e].b)];
        // Both comparisons are strict, so an edge with an end on the level gets no entry, and a
        // curve point on a node would be reported as no crossing. The checker therefore suits only
        // levels that miss every node value.
        if (!(std::min(a.z, b.z) < level && level < std::max(a.z, b.z)))
            continue;
        // With a.z = 2, b.z = 6 and level 5, t is 0.75; for x from 10 to 12 the crossing lies at
        // 11.5.
        const double t = (level - a.z) / (b.z - a.z);
        edgeAt[{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}] = qint32(e);
    }
    std::vector<int> segments(mesh.triangles.size(), 0);
    for (const auto& c : curves) {
        // The smallest loop runs around a single node through three triangles, which gives three
        // crossings plus the repeated first point.
        const bool closed = c.size() >= 4 && c.front().x == c.back().x && c.front().y == c.back().y;
        std::vector<qint32> edges;
        for (const Ov3DPoint& p : c) {
            auto found = edgeAt.find({p.x, p.y});
            if (found == edgeAt.end() || p.z != level)
                return QStringLiteral("point (%1, %2) is no crossing").arg(p.x, 0, 'f', 3).arg(p.y, 0, 'f', 3);
            edges.push_back(found->second);
        }
        // Two successive points must lie on edges of one triangle, and that triangle is credited
        // with the segment. Negative entries in t are skipped, as two boundary edges could
        // otherwise seem to share a triangle.
        for (size_t k = 0; k + 1 < edges.size(); ++k) {
            qint32 shared = -1;
            for (qint32 t : mesh.edges[size_t(edges[k])].t)
                for (qint32 u : mesh.edges[size_t(edges[k + 1])].t)
                    if (t >= 0 && t == u)
                        shared = t;
            if (shared < 0)
                return QStringLiteral("two points of a curve in no common triangle");
            ++segments[size_t(shared)];
        }
        if (!closed) {
            for (qint32 end : {edges.front(), edges.back()})
                if (!mesh.edges[size_t(end)].boundary)
                    return QStringLiteral("an open curve ends inside the network");
        }
    }
    // Triangles that no curve visited are checked too, so a missing curve is found as well as a
    // doubled one. Corners 2, 6 and 7 at level 5 give above = 2 and below = 1, hence one segment;
    // corners 6, 7 and 8 give none.
    for (size_t t = 0; t < mesh.triangles.size(); ++t) {
        int above = 0, below = 0;
        for (qint32 p : mesh.triangles[t].p) {
            above += mesh.nodes[size_t(p)].z > level;
            below += mesh.nodes[size_t(p)].z < level;
        }
        const int expected = (above > 0 && below > 0) ? 1 : 0;
        if (segments[t] != expected)
            return QStringLiteral("triangle %1 has %2 segments, not %3").arg(t).arg(segments[t]).arg(expected);
    }
    return QString();
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name and is not run as a test itself.
class TestMeshTracer : public QObject
{
    Q_OBJECT

private slots:
    void meshOfAGrid_data()
    {
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<int>("edges");
        QTest::addColumn<int>("triangles");
        QTest::newRow("2 x 2, all valid") << std::vector<double>{1, 2, 3, 4} << 5 << 2;
        QTest::newRow("corner (0, 0) blank") << std::vector<double>{kBlank, 2, 3, 4} << 3 << 1;
        // Node (1, 0) is blank, which breaks both triangles, yet the left and upper edges still
        // join valid nodes and are counted.
        QTest::newRow("a diagonal end blank") << std::vector<double>{1, kBlank, 3, 4} << 2 << 0;
    }

    void meshOfAGrid()
    {
        QFETCH(std::vector<double>, values);
        QFETCH(int, edges);
        QFETCH(int, triangles);
        OvContourMesh mesh;
        // The build reports success only if a triangle results; in the last row it must return
        // false although two edges remain.
        QCOMPARE(mesh.BuildFromGrid(values.data(), 2, 2, 0, 0, 1, 1, kBlank), triangles > 0);
        QCOMPARE(int(mesh.edges.size()), edges);
        QCOMPARE(int(mesh.triangles.size()), triangles);
        if (triangles == 2) {
            QCOMPARE(mesh.nodes.size(), size_t(4));
            // The diagonal joins (1, 0) and (0, 1) and is the one inner edge.
            const OvContourMesh::Edge& diagonal = mesh.edges[4];
            QCOMPARE(diagonal.a, 1);
            QCOMPARE(diagonal.b, 2);
            QVERIFY(!diagonal.boundary);
            QVERIFY(mesh.edges[0].boundary);
            // Level 2.5 crosses the left edge at (0, 0.75), the diagonal at (0.5, 0.5) and the
            // right edge at (1, 0.25).
            QVERIFY(!OvContourMeshTracer(mesh).TraceLevel(2.5).empty());
        }
    }

    void levelOutsideTheValuesGivesNothing()
    {
        // The values run from 0 to 6, so 7 and -1 lie just beyond either end.
        const auto g = makeGrid(4, 4, [](int i, int j) { return i + j; });
        OvContourMesh mesh;
        QVERIFY(mesh.BuildFromGrid(g.data(), 4, 4, 0, 0, 1, 1, kBlank));
        QVERIFY(OvContourMeshTracer(mesh).TraceLevel(7).empty());
        QVERIFY(OvContourMeshTracer(mesh).TraceLevel(-1).empty());
    }

    // A plane gives one straight line across the network, from boundary to boundary, whose
    // points satisfy the plane's equation; the walk back from the start joins both halves.
    // Level 3.3 runs exactly through node (3, 3).
    void planeGivesOneLine()
    {
        const int n = 8;
        const auto g = makeGrid(n, n, [](int i, int j) { return 0.7 * i + 0.4 * j; });
        OvContourMesh mesh;
        // Node (i, j) lies at (100 + 2i, 200 + 3j); the check below turns a point back into grid
        // units before it applies the plane's equation.
        QVERIFY(mesh.BuildFromGrid(g.data(), n, n, 100, 200, 2, 3, kBlank));
        for (double level : {1.15, 3.3, 6.05}) {
            const auto curves = OvContourMeshTracer(mesh).TraceLevel(level);
            QCOMPARE(curves.size(), size_t(1));
            const auto& line = curves.front();
            QVERIFY(!closed(line));
            for (const Ov3DPoint& p : line) {
                QCOMPARE(p.z, level);
                QVERIFY(std::fabs(0.7 * (p.x - 100) / 2 + 0.4 * (p.y - 200) / 3 - level) < 1e-9);
            }
            // Exact comparison works here because both ends of a boundary edge have the same x or
            // y, and interpolating between equal values adds nothing.
            for (const Ov3DPoint& end : {line.front(), line.back()})
                QVERIFY(end.x == 100 || end.y == 200 || end.x == 100 + 2 * (n - 1) || end.y == 200 + 3 * (n - 1));
        }
    }

    // Around a peak the curve closes, its last point on its first.
    void peakGivesAClosedCurve()
    {
        // The value falls by 1 per unit of distance from (10.2, 9.7), so level 94.5 is a circle of
        // radius 5.5 that stays well inside the grid. Linear interpolation along a diagonal of
        // length 1.41 misses the circle by about 0.05 at most, which the tolerance of 0.1 covers.
        const int n = 21;
        const auto g = makeGrid(n, n, [](int i, int j) { return 100 - std::hypot(i - 10.2, j - 9.7); });
        OvContourMesh mesh;
        QVERIFY(mesh.BuildFromGrid(g.data(), n, n, 0, 0, 1, 1, kBlank));
        const auto curves = OvContourMeshTracer(mesh).TraceLevel(94.5);
        QCOMPARE(curves.size(), size_t(1));
        QVERIFY(closed(curves.front()));
        for (const Ov3DPoint& p : curves.front())
            QVERIFY(std::fabs(std::hypot(p.x - 10.2, p.y - 9.7) - 5.5) < 0.1);
    }

    // A level through a node puts the curve's point exactly on it, and the walk ends.
    void levelThroughANode()
    {
        // Level 4 passes through the nodes (0, 2), (2, 1) and (4, 0); between them it crosses
        // edges at halves, such as (1, 1.5), which doubles hold exactly.
        const auto g = makeGrid(5, 5, [](int i, int j) { return double(i + 2 * j); });
        OvContourMesh mesh;
        QVERIFY(mesh.BuildFromGrid(g.data(), 5, 5, 0, 0, 1, 1, kBlank));
        const auto curves = OvContourMeshTracer(mesh).TraceLevel(4.0);
        QVERIFY(!curves.empty());
        bool onNode = false;
        for (const auto& c : curves)
            for (const Ov3DPoint& p : c) {
                QCOMPARE(p.x + 2 * p.y, 4.0);
                onNode = onNode || (p.x == 2 && p.y == 1);
            }
        QVERIFY(onNode);
    }

    // A network of the data model gives what the grid's own network gives.
    void triangleMeshOfTheDataModel()
    {
        const int n = 9;
        const auto g = makeGrid(n, n, [](int i, int j) { return std::sin(i * 0.7) + std::cos(j * 0.5); });
        OvTriangleMesh model;
        fillMesh(model, g, n, n);
        OvContourMesh fromModel, fromGrid;
        QVERIFY(fromModel.BuildFromMesh(model));
        // Origin 0 and spacing 1 match the coordinates fillMesh gives its nodes. The curves are
        // then compared index by index, so both networks must yield them in the same order and
        // direction.
        QVERIFY(fromGrid.BuildFromGrid(g.data(), n, n, 0, 0, 1, 1, kBlank));
        QCOMPARE(fromModel.triangles.size(), fromGrid.triangles.size());
        QCOMPARE(fromModel.edges.size(), fromGrid.edges.size());
        for (double level : {-0.5, 0.3, 1.2}) {
            const auto a = OvContourMeshTracer(fromModel).TraceLevel(level);
            const auto b = OvContourMeshTracer(fromGrid).TraceLevel(level);
            QCOMPARE(a.size(), b.size());
            for (size_t k = 0; k < a.size(); ++k) {
                QCOMPARE(a[k].size(), b[k].size());
                QCOMPARE(a[k].front().x, b[k].front().x);
                QCOMPARE(a[k].back().y, b[k].back().y);
            }
        }
        // Building the network must leave the model's own triangles in place: 2 * 8 * 8 = 128.
        QCOMPARE(model.GetTriangle()->size(), size_t(2 * (n - 1) * (n - 1)));
    }

    // Delaunay networks of random points, and grid networks with scattered blank nodes:
    // every crossed triangle gives exactly one segment, and only curves that come back to
    // their first point are closed.
    void segmentsAgainstTheDefinition_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("seed");
        QTest::addColumn<double>("blankShare");
        QTest::newRow("Delaunay, 3000 points") << 0 << 21 << 0.0;
        QTest::newRow("Delaunay, 800 points") << 0 << 22 << 0.0;
        QTest::newRow("grid, no blank") << 1 << 23 << 0.0;
        QTest::newRow("grid, 10% blank") << 1 << 24 << 0.10;
        QTest::newRow("grid, 25% blank") << 1 << 25 << 0.25;
    }

    void segmentsAgainstTheDefinition()
    {
        QFETCH(int, kind);
        QFETCH(int, seed);
        QFETCH(double, blankShare);
        OvContourMesh mesh;
        OvTriangleMesh model;
        if (kind == 0) {
            // The point count hangs on the seed, not on the row's name: a further Delaunay row
            // with another seed gets 800 points.
            fillDelaunay(model, seed == 21 ? 3000 : 800, quint32(seed));
            QVERIFY(mesh.BuildFromMesh(model));
        } else {
            const int n = 90;
            std::mt19937 random{quint32(seed)};
            std::uniform_real_distribution<double> unit(0.0, 1.0);
            // Each node draws twice, first for its noise and then for blanking, whatever the blank
            // share is. Valid values stay between 2 and 10, so all the levels below fall within
            // their range.
            const auto g = makeGrid(n, n, [&](int i, int j) {
                const double v = 5 + 3 * std::sin(i * 0.21) * std::cos(j * 0.17) + 2 * unit(random);
                return unit(random) < blankShare ? kBlank : v;
            });
            QVERIFY(mesh.BuildFromGrid(g.data(), n, n, 500000, 4100000, 25, 25, kBlank));
        }
        for (double level : {2.5, 4.75, 6.2, 8.0}) {
            const auto curves = OvContourMeshTracer(mesh).TraceLevel(level);
            QVERIFY(!curves.empty());
            const QString fault = checkMeshCurves(mesh, level, curves);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("level %1: %2").arg(level).arg(fault)));
        }
    }

    // An edge lying on the level between two crossed triangles is drawn once.
    void edgeOnTheLevelIsDrawnOnce()
    {
        // Column 1 on the level, a ridge below on both sides of it.
        const auto g = makeGrid(3, 3, [](int i, int) { return i == 1 ? 5.0 : 3.0; });
        OvContourMesh mesh;
        QVERIFY(mesh.BuildFromGrid(g.data(), 3, 3, 0, 0, 1, 1, kBlank));
        const auto curves = OvContourMeshTracer(mesh).TraceLevel(5.0);
        size_t points = 0;
        for (const auto& c : curves) {
            points += c.size();
            for (const Ov3DPoint& p : c)
                QCOMPARE(p.z, 5.0);
        }
        QCOMPARE(curves.size(), size_t(1));
        // The line x = 1 from y = 0 to y = 2, each node once.
        QCOMPARE(points, size_t(3));
        for (const Ov3DPoint& p : curves.front())
            QCOMPARE(p.x, 1.0);
    }

    // Noise over a large network: every walk ends, every point lies on its level.
    void noisyNetworkEnds()
    {
        const int n = 300;
        std::mt19937 random{5};
        std::uniform_int_distribution<int> value(0, 8);
        // Whole values, so that many levels run exactly through nodes.
        auto g = makeGrid(n, n, [&](int, int) { return double(value(random)); });
        // As 300 is no multiple of 11, the blanks shift from row to row (column 0 in the first,
        // column 8 in the second) and leave scattered holes, not blank columns.
        for (size_t k = 0; k < g.size(); k += 11)
            g[k] = kBlank;
        OvContourMesh mesh;
        QVERIFY(mesh.BuildFromGrid(g.data(), n, n, 0, 0, 1, 1, kBlank));
        // One tracer serves all three levels, so nothing marked during one trace may affect the
        // next.
        OvContourMeshTracer tracer(mesh);
        for (double level : {2.0, 3.5, 4.0}) {
            const auto curves = tracer.TraceLevel(level);
            QVERIFY(!curves.empty());
            for (const auto& c : curves) {
                QVERIFY(c.size() > 1);
                QCOMPARE(c.front().z, level);
            }
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestMeshTracer)
#include "tst_meshtracer.moc"
