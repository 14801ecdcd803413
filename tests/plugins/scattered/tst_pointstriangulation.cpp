/*
 * Checks the triangulation of scattered points, both as a plain call and as a running thread that
 * hands its mesh to the project. For the plain calls a small owner holds nodes and triangles,
 * lends them to the thread object and calls its run directly, so the result is there when the call
 * returns. The network is then judged by triangle counts, by comparison with one built edge by
 * edge, and by the empty-circle rule. The started runs need the event loop, since the thread
 * object deletes itself and the mesh arrives in the tree only while events are processed.
 */
#include "OvUiTestFixture.h"

#include "OvDataObjectInfo.h"
#include "OvDelaunayTracer.h"
#include "OvScatteredPointEdge.h"
#include "OvScatteredPointNode.h"
#include "OvScatteredPointTriangle.h"
#include "OvThreadPointsTriangulation.h"
#include "OvTriangleMesh.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <set>

namespace {

// Nodes and triangles owned for one synchronous run.
struct Network
{
    std::vector<OvScatteredPointNode*> nodes;
    std::map<qint64, OvScatteredPointTriangle*> triangles;
    // Triangles go first, because their edges lead on to the nodes.
    ~Network()
    {
        for (auto& entry : triangles)
            delete entry.second;
        for (OvScatteredPointNode* node : nodes)
            delete node;
    }
    void add(double x, double y, double z = 0)
    {
        auto* node = new OvScatteredPointNode(OvNDPoint(x, y, z));
        // The id is the node's index, taken before the push. networkShape writes these ids, so two
        // networks compare equal only if their nodes were added in the same order.
        node->id = qint64(nodes.size());
        nodes.push_back(node);
    }
    bool run()
    {
        OvThreadPointsTriangulation thread;
        // The thread works on borrowed containers: the triangles it makes land in this map and
        // stay with the Network after the thread object is gone.
        thread.m_pNodes = &nodes;
        thread.m_pTriangles = &triangles;
        // Starts inside out, so the first node sets all four bounds.
        double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
        for (OvScatteredPointNode* n : nodes) {
            lo[0] = std::min(lo[0], n->GetX());
            lo[1] = std::min(lo[1], n->GetY());
            hi[0] = std::max(hi[0], n->GetX());
            hi[1] = std::max(hi[1], n->GetY());
        }
        // Without nodes the bounds would stay inside out, so a unit extent stands in. An extent of
        // no width or height is still accepted, as the cases of one node and of two nodes on a
        // line show.
        if (nodes.empty())
            thread.m_limit.SetLimit(0, 0, 0, 1, 1, 0);
        else
            thread.m_limit.SetLimit(lo[0], lo[1], 0, hi[0], hi[1], 0);
        // The spy must be in place before run, which is called directly and not through start: the
        // work is done in the calling thread and the signal has been recorded when run returns.
        QSignalSpy success(&thread, &OvDataLoadThread::sigRunTaskSuccess);
        thread.run();
        return success.size() == 1;
    }
    // Triangles whose vertices include the node.
    int trianglesAround(const OvScatteredPointNode* node) const
    {
        int count = 0;
        for (const auto& entry : triangles)
            count += entry.second->IsMyVertex(node) ? 1 : 0;
        return count;
    }
};

// The network as indices: per node the far ends of its edges in map order, per triangle
// its edges' ends, per edge (in the order triangles first meet it) its left and right
// triangles as positions in the triangle map.
QVector<QVector<qint64>> networkShape(const std::vector<OvScatteredPointNode*>& nodes,
                                      const std::map<qint64, OvScatteredPointTriangle*>& triangles)
{
    QVector<QVector<qint64>> shape;
    for (OvScatteredPointNode* node : nodes) {
        QVector<qint64> row;
        // Both ends are written, point 1 first, so the comparison also covers which way each edge
        // runs.
        for (const auto& entry : *node->GetEdgeMap())
            row << entry.second->GetPoint1()->id << entry.second->GetPoint2()->id;
        shape << row;
    }
    std::map<const OvScatteredPointTriangle*, qint64> position;
    // The size is read before the entry goes in, so the positions count 0, 1, 2 in map order. They
    // replace the triangle ids, which need not be equal in two networks.
    for (const auto& entry : triangles)
        position.emplace(entry.second, qint64(position.size()));
    // A side without a triangle gives -1. A triangle that an edge names but the map lacks makes
    // at() throw, so a stale link cannot pass unnoticed.
    auto at = [&](const OvScatteredPointTriangle* t) { return t ? position.at(t) : qint64(-1); };
    for (const auto& entry : triangles) {
        QVector<qint64> row;
        // Four numbers per edge, twelve per triangle. An edge shared by two triangles is written
        // in both rows.
        for (const OvScatteredPointEdge* e : {entry.second->GetEdge1(), entry.second->GetEdge2(), entry.second->GetEdge3()})
            row << e->GetPoint1()->id << e->GetPoint2()->id << at(e->GetLeftTriangle()) << at(e->GetRightTriangle());
        shape << row;
    }
    return shape;
}

} // namespace

class TestPointsTriangulation : public QObject
{
    Q_OBJECT

private slots:
    void smallCases_data()
    {
        QTest::addColumn<QVector<QPointF>>("points");
        QTest::addColumn<int>("triangles");
        QTest::newRow("empty") << QVector<QPointF>{} << 0;
        QTest::newRow("one") << QVector<QPointF>{{0, 0}} << 0;
        QTest::newRow("two") << QVector<QPointF>{{0, 0}, {1, 0}} << 0;
        QTest::newRow("three") << QVector<QPointF>{{0, 0}, {1, 0}, {0, 1}} << 1;
        // No area, so no triangles, yet the run must still report success.
        QTest::newRow("collinear") << QVector<QPointF>{{0, 0}, {1, 1}, {2, 2}, {3, 3}} << 0;
        QTest::newRow("square") << QVector<QPointF>{{0, 0}, {1, 0}, {1, 1}, {0, 1}} << 2;
        // The second node at (1, 0) adds no triangle and does not make the run fail.
        QTest::newRow("repeated node") << QVector<QPointF>{{0, 0}, {1, 0}, {0, 1}, {1, 0}} << 1;
    }

    void smallCases()
    {
        QFETCH(QVector<QPointF>, points);
        QFETCH(int, triangles);
        Network net;
        for (const QPointF& p : points)
            net.add(p.x(), p.y());
        QVERIFY(net.run());
        QCOMPARE(int(net.triangles.size()), triangles);
    }

    // A node on the shared side of two triangles: four triangles around it.
    void nodeOnAnEdge()
    {
        Network net;
        net.add(0, 0);
        net.add(2, 0);
        net.add(1, 1);
        net.add(1, -1);
        // The midpoint of both diagonals of the square made by the first four nodes, so it lies on
        // the shared side whichever diagonal is chosen.
        net.add(1, 0);
        QVERIFY(net.run());
        QCOMPARE(int(net.triangles.size()), 4);
        QCOMPARE(net.trianglesAround(net.nodes[4]), 4);
    }

    // The network equals one made edge by edge through the factories from the same
    // triangles, each side made when a triangle first meets it (sides 0-1, 1-2, 2-0).
    void networkMatchesOneMadeEdgeByEdge()
    {
        // A fixed seed gives the same points on each run, and both networks get them in the same
        // order.
        QRandomGenerator random(1214);
        Network net;
        Network reference;
        for (int i = 0; i < 400; ++i) {
            const double x = random.generateDouble() * 50, y = random.generateDouble() * 30;
            net.add(x, y);
            reference.add(x, y);
        }
        QVERIFY(net.run());

        std::vector<Ov3DPoint> points;
        // Keeps the order of the nodes, so the corner indices of the flat triangles also index
        // reference.nodes.
        for (const OvScatteredPointNode* node : reference.nodes)
            points.emplace_back(node->GetX(), node->GetY(), node->GetZ());
        std::vector<OvIndexTriangle> flat;
        QVERIFY(OvDelaunayTracer().Triangulate(points, flat));
        std::map<std::pair<quint32, quint32>, OvScatteredPointEdge*> made;
        auto side = [&](quint32 a, quint32 b) {
            // Sorts the two indices, so a side asked for as (5, 2) or (2, 5) is found under (2, 5)
            // and its two triangles share one edge. The lower index becomes point 1.
            const auto key = std::minmax(a, b);
            auto found = made.find(key);
            if (found == made.end())
                found = made.emplace(key, OvScatteredPointEdge::InstanceNewEdge(reference.nodes[key.first], reference.nodes[key.second])).first;
            return found->second;
        };
        for (const OvIndexTriangle& t : flat) {
            // Sides made in order 0-1, 1-2, 2-0.
            OvScatteredPointEdge* first = side(t.v[0], t.v[1]);
            // Each side is made in a statement of its own, because C++ leaves the order of
            // evaluating call arguments open and the edges must be made in a fixed order.
            OvScatteredPointEdge* second = side(t.v[1], t.v[2]);
            OvScatteredPointEdge* third = side(t.v[2], t.v[0]);
            auto* triangle = OvScatteredPointTriangle::InstanceNewTriangle(first, second, third);
            QVERIFY(triangle);
            reference.triangles.emplace(triangle->id, triangle);
        }
        QCOMPARE(net.triangles.size(), reference.triangles.size());
        QCOMPARE(networkShape(net.nodes, net.triangles), networkShape(reference.nodes, reference.triangles));
    }

    // Random sets: every triangle is consistent with its edges and no node lies
    // strictly inside any triangle's circumcircle; the hull is covered (Euler).
    void emptyCircleOnRandomSets()
    {
        QRandomGenerator random(20261214);
        for (int round = 0; round < 5; ++round) {
            Network net;
            // Rounds of 300, 500, 700, 900 and 1100 nodes.
            const int n = 300 + round * 200;
            for (int i = 0; i < n; ++i) {
                // A lattice part makes many co-circular quadruples.
                if (i % 3 == 0)
                    net.add(double(i % 17), double((i / 17) % 13));
                else
                    net.add(random.generateDouble() * 16, random.generateDouble() * 12);
            }
            QVERIFY(net.run());
            QVERIFY(!net.triangles.empty());
            // A set, so that an inner edge met from both its triangles is counted once.
            std::set<const OvScatteredPointEdge*> edges;
            for (const auto& entry : net.triangles) {
                OvScatteredPointTriangle* t = entry.second;
                QVERIFY(t->IsValid());
                edges.insert(t->GetEdge1());
                edges.insert(t->GetEdge2());
                edges.insert(t->GetEdge3());
                // Zero means on the circle, which holds for the triangle's own corners and for
                // lattice nodes on a common circle; only a positive result breaks the rule.
                for (const OvScatteredPointNode* node : net.nodes)
                    QVERIFY(t->InCircumCircleXY(node->GetX(), node->GetY()) <= 0);
            }
            int hull = 0;
            // The boundary edges form a closed ring, so their number is also the number of nodes
            // on the hull, those along a straight side included.
            for (const OvScatteredPointEdge* e : edges)
                hull += e->IsBoundary() ? 1 : 0;
            // The lattice repeats: i = 0 and i = 663 both give (0, 0), so the rounds from 700
            // nodes on hold repeated places. The formula counts places, not nodes. For a plain
            // square it gives 2 * 4 - 4 - 2 = 2 triangles.
            std::set<std::pair<double, double>> distinct;
            for (const OvScatteredPointNode* node : net.nodes)
                distinct.emplace(node->GetX(), node->GetY());
            // Triangles of a triangulation of v points with h on the hull: 2v - h - 2.
            QCOMPARE(int(net.triangles.size()), 2 * int(distinct.size()) - hull - 2);
        }
    }

    void invalidExtentFails()
    {
        Network net;
        net.add(0, 0);
        // The limit is left as constructed; unlike in Network::run, nobody sets it from the nodes,
        // and the run must fail although there is a node.
        OvThreadPointsTriangulation thread;
        thread.m_pNodes = &net.nodes;
        thread.m_pTriangles = &net.triangles;
        QSignalSpy failed(&thread, &OvDataLoadThread::sigRunTaskFail);
        thread.run();
        QCOMPARE(failed.size(), 1);
    }

    // Started on a mesh: the mesh reaches the views manager with its network.
    void startedRunHandsTheMeshOver()
    {
        OvUiTestProject project;
        OvTestTree tree(1, true);
        auto mesh = std::make_unique<OvTriangleMesh>();
        mesh->SetID(OvObject::CreateUniqueID());
        mesh->SetName(QStringLiteral("W_tri"));
        mesh->GetDataObjInfo()->limit.SetLimit(0, 0, 0, 1, 1, 1);
        const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            auto* node = new OvScatteredPointNode(OvNDPoint(xy[i][0], xy[i][1], i));
            node->id = i;
            mesh->GetPointNode()->push_back(node);
        }
        // The QPointer turns null when the thread object is deleted, which is how the test sees
        // the end of the run without touching a dead pointer.
        QPointer<OvThreadPointsTriangulation> thread = new OvThreadPointsTriangulation;
        // The mesh is released here, so from this call on the test no longer owns it and reaches
        // it again only through the tree.
        thread->StartTriangulation(mesh.release());
        QTRY_VERIFY(thread.isNull());
        // Waits with the event loop running, as the tree may get its item only after the thread
        // has gone.
        QTRY_COMPARE(tree.topLevelItemCount(), 1);
        auto* node = static_cast<OvTreeViewItem*>(tree.topLevelItem(0))->GetEmbedNode();
        auto* handed = dynamic_cast<OvTriangleMesh*>(node->GetEmbedObject());
        QVERIFY(handed);
        QCOMPARE(handed->GetName(), QStringLiteral("W_tri"));
        QCOMPARE(handed->GetTriangle()->size(), size_t(2));
        // The mesh must belong to the thread of the views by now, since a QObject handles its
        // events in the thread it belongs to.
        QCOMPARE(handed->thread(), QThread::currentThread());
    }

    // Stopped while it works: nothing reaches the project and the mesh goes with the thread.
    void stoppedRunHandsNothingOver()
    {
        OvUiTestProject project;
        OvTestTree tree(1, true);
        auto mesh = std::make_unique<OvTriangleMesh>();
        mesh->SetID(OvObject::CreateUniqueID());
        mesh->GetDataObjInfo()->limit.SetLimit(0, 0, 0, 1, 1, 1);
        QRandomGenerator random(5);
        // Enough nodes to keep the thread at work until the request below reaches it.
        for (int i = 0; i < 400000; ++i) {
            auto* node = new OvScatteredPointNode(OvNDPoint(random.generateDouble(), random.generateDouble(), 0));
            node->id = i;
            mesh->GetPointNode()->push_back(node);
        }
        QPointer<OvThreadPointsTriangulation> thread = new OvThreadPointsTriangulation;
        // Attached before the start so that no signal is missed. The spy keeps its own records, so
        // it can be read after the thread is deleted.
        QSignalSpy failed(thread.data(), &OvDataLoadThread::sigRunTaskFail);
        thread->StartTriangulation(mesh.release());
        // Must follow the start: QThread ignores a request made while it is not running.
        thread->requestInterruption();
        QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 30000);
        QCOMPARE(failed.size(), 1);
        // Delivers what may still be queued, so that an empty tree really means nothing was handed
        // over.
        QCoreApplication::processEvents();
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    void nullMeshEndsTheThread()
    {
        QPointer<OvThreadPointsTriangulation> thread = new OvThreadPointsTriangulation;
        // With nothing to work on, the thread object must still delete itself, or it would leak.
        thread->StartTriangulation(nullptr);
        QTRY_VERIFY(thread.isNull());
    }
};

OV_UI_TEST_MAIN(TestPointsTriangulation)
#include "tst_pointstriangulation.moc"
