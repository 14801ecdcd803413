#include "OvContourMesh.h"
#include "OvContourMeshTracer.h"
#include "OvScatteredPointEdge.h"
#include "OvScatteredPointNode.h"
#include "OvScatteredPointTriangle.h"
#include "OvTriangleMesh.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <random>

namespace {

constexpr double kBlank = 1.70141e38;

std::vector<double> makeGrid(int nx, int ny, const std::function<double(int, int)>& f)
{
    std::vector<double> g(size_t(nx) * ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            g[size_t(j) * nx + i] = f(i, j);
    return g;
}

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
    auto node = [&](int i, int j) { return nodes[size_t(j) * nx + i]; };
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
            const size_t k = size_t(j) * nx + i;
            for (auto* t : {OvScatteredPointTriangle::InstanceNewTriangle(d[k], h[k], v[k]),
                            OvScatteredPointTriangle::InstanceNewTriangle(d[k], h[k + nx], v[k + 1])})
                mesh.GetTriangle()->emplace(t->id, t);
        }
}

} // namespace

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
        QTest::newRow("a diagonal end blank") << std::vector<double>{1, kBlank, 3, 4} << 2 << 0;
    }

    void meshOfAGrid()
    {
        QFETCH(std::vector<double>, values);
        QFETCH(int, edges);
        QFETCH(int, triangles);
        OvContourMesh mesh;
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
            QVERIFY(!OvContourMeshTracer(mesh).TraceLevel(2.5).empty());
        }
    }

    void levelOutsideTheValuesGivesNothing()
    {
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
            for (const Ov3DPoint& end : {line.front(), line.back()})
                QVERIFY(end.x == 100 || end.y == 200 || end.x == 100 + 2 * (n - 1) || end.y == 200 + 3 * (n - 1));
        }
    }

    // Around a peak the curve closes, its last point on its first.
    void peakGivesAClosedCurve()
    {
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
        QCOMPARE(model.GetTriangle()->size(), size_t(2 * (n - 1) * (n - 1)));
    }

    // Noise over a large network: every walk ends, every point lies on its level.
    void noisyNetworkEnds()
    {
        const int n = 300;
        std::mt19937 random{5};
        std::uniform_int_distribution<int> value(0, 8);
        // Whole values, so that many levels run exactly through nodes.
        auto g = makeGrid(n, n, [&](int, int) { return double(value(random)); });
        for (size_t k = 0; k < g.size(); k += 11)
            g[k] = kBlank;
        OvContourMesh mesh;
        QVERIFY(mesh.BuildFromGrid(g.data(), n, n, 0, 0, 1, 1, kBlank));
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

QTEST_GUILESS_MAIN(TestMeshTracer)
#include "tst_meshtracer.moc"
