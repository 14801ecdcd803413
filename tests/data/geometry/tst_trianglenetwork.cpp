/*
 * Checks a planar network in which nodes, edges and triangles point at each other, and then the
 * mesh that holds such a network. Most tests place nodes first, let the edge factory link pairs of
 * them, hand three edges to the triangle factory and then query the links from either side.
 * Deleting a node deletes the edges on it and the triangles on those edges, so a test deletes by
 * hand just the objects that the network no longer lists. Ids come from counters shared by the
 * whole process, which is why the tests compare them with each other and not with fixed numbers.
 */
#include "OvDataTestFixture.h"
#include "OvProject.h"
#include "OvScatteredPointEdge.h"
#include "OvScatteredPointNode.h"
#include "OvScatteredPointTriangle.h"
#include "OvTriangleMesh.h"
#include "OvTriangleMeshInfo.h"

#include <QtTest>

#include <cmath>
#include <memory>
#include <set>
#include <thread>
#include <vector>

using Node = OvScatteredPointNode;
using Edge = OvScatteredPointEdge;
using Triangle = OvScatteredPointTriangle;

namespace {
constexpr double kPi = 3.141592653589793;

// Nodes (owned) and the edges and triangles that the factories link to them.
struct Network
{
    // The vector may move its elements when it grows, but that moves the owning pointers and not
    // the nodes, so the raw pointers handed out by node() and kept inside edges stay good.
    std::vector<std::unique_ptr<Node>> nodes;

    // The id equals the index in the vector, so a test can reach its fourth node as nodes[3]. Ids
    // must differ within a network because outLinkMap is keyed by them.
    Node* node(double x, double y, double z = 0)
    {
        nodes.push_back(std::make_unique<Node>(OvNDPoint(x, y, z)));
        nodes.back()->id = static_cast<qint64>(nodes.size()) - 1;
        return nodes.back().get();
    }
    // Deleting the nodes takes every edge and triangle with them.
    ~Network()
    {
        // Nodes go one at a time from the back, so while one unlinks its edges from their other
        // ends, the earlier nodes are still alive. A slot that a test has already reset holds null
        // and pops without effect.
        while (!nodes.empty())
            nodes.pop_back();
    }
};

// The triangle (0,0), (1,0), (0,1) scaled and shifted, its edges given in the order of the examples.
struct UnitTriangle
{
    // The right angle is at a, and scale is the length of the two sides that meet there. The
    // offsets move the triangle without changing its shape.
    UnitTriangle(Network& net, double scale, double dx, double dy)
    {
        a = net.node(dx, dy);
        b = net.node(dx + scale, dy);
        c = net.node(dx, dy + scale);
        ab = Edge::InstanceNewEdge(a, b);
        ac = Edge::InstanceNewEdge(a, c);
        bc = Edge::InstanceNewEdge(b, c);
        // The order of the edges fixes the numbering of the corners: point 1 is the node shared by
        // the first two edges, point 2 the other end of the first and point 3 the other end of the
        // second. Here that gives a, b, c, so side 12 is a-b, side 23 is b-c and side 31 is a-c.
        t = Triangle::InstanceNewTriangle(ab, ac, bc);
    }
    Node* a;
    Node* b;
    Node* c;
    Edge* ab;
    Edge* ac;
    Edge* bc;
    Triangle* t;
};
} // namespace

// Qt needs the enum registered as a metatype before it can be a column of test data. The macro has
// to stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(Triangle::EPointRelation)

class TestTriangleNetwork : public QObject
{
    Q_OBJECT

private slots:
    void pointRelation_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<Triangle::EPointRelation>("relation");
        // The same answers for the unit triangle, a tiny one (cross products far
        // below 1e-20) and one far from the origin (projected coordinates).
        const struct
        {
            // For the tiny frame, twice the area is 1e-11 * 1e-11 = 1e-22, so a test against a
            // fixed small tolerance would take the whole triangle for a flat one.
            const char* name;
            double scale;
            double offset;
        } frames[] = {{"unit", 1.0, 0.0}, {"tiny", 1e-11, 0.0}, {"far", 1.0, 5.0e6}};
        const struct
        {
            // The coordinates are in units of the triangle, before scale and offset are applied. A
            // corner lies on two sides at once, and the expected answer for it is eOutside and not
            // one of the sides.
            const char* name;
            double x;
            double y;
            Triangle::EPointRelation relation;
        } points[] = {{"inside", 0.25, 0.25, Triangle::eInside},
                      {"on side 12", 0.5, 0, Triangle::eOnSide12},
                      {"on side 23", 0.5, 0.5, Triangle::eOnSide23},
                      {"on side 31", 0, 0.5, Triangle::eOnSide31},
                      {"outside", 2, 2, Triangle::eOutside},
                      {"vertex", 0, 0, Triangle::eOutside},
                      {"beyond side 12", 0.5, -0.25, Triangle::eOutside}};
        for (const auto& f : frames) {
            for (const auto& p : points) {
                // Each of the 3 frames is combined with each of the 7 points, which makes 21 rows.
                // For "far on side 12" the probe is x = 5000000 + 0.5 * 1 = 5000000.5 and y =
                // 5000000.
                QTest::addRow("%s %s", f.name, p.name)
                    << f.scale << f.offset << f.offset + p.x * f.scale << f.offset + p.y * f.scale << p.relation;
            }
        }
    }

    void pointRelation()
    {
        QFETCH(double, scale);
        QFETCH(double, offset);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(Triangle::EPointRelation, relation);
        Network net;
        UnitTriangle tri(net, scale, offset, offset);
        // The side names in the expected relations mean something only if the corners are numbered
        // a, b, c, so that is checked before the point test.
        QCOMPARE(tri.t->GetPoint1(), tri.a);
        QCOMPARE(tri.t->GetPoint2(), tri.b);
        QCOMPARE(tri.t->GetPoint3(), tri.c);
        QCOMPARE(tri.t->IsPointInMyPlaneAreaXY(x, y, 0), relation);
        // The probe is a loose node without edges; the overload that takes a node must agree with
        // the one that takes coordinates.
        const Node probe(x, y);
        QCOMPARE(tri.t->IsPointInMyPlaneAreaXY(&probe), relation);
        // A null node has its own answer, so a caller can tell "no point given" from "outside".
        QCOMPARE(tri.t->IsPointInMyPlaneAreaXY(nullptr), Triangle::eNoPoint);
    }

    // Three nodes on one line still give a triangle object, but one without an area. Its queries
    // have to give a definite answer instead of dividing by zero.
    void pointRelationOfDegenerateTriangle()
    {
        Network net;
        Node* a = net.node(0, 0);
        Node* b = net.node(1, 1);
        Node* c = net.node(2, 2);
        Triangle* t = Triangle::InstanceNewTriangle(Edge::InstanceNewEdge(a, b), Edge::InstanceNewEdge(b, c),
                                                    Edge::InstanceNewEdge(c, a));
        // The point (0.5, 0.5) lies between a and b, yet the answer is outside and not a side,
        // because a flat triangle has no plane area to be on the edge of.
        QCOMPARE(t->IsPointInMyPlaneAreaXY(0.5, 0.5, 0), Triangle::eOutside);
        QCOMPARE(t->IsPointInMyPlaneAreaXY(1, 0, 0), Triangle::eOutside);
        // Every ordered comparison with NaN is false, so a test that looks only for reasons to
        // reject a point would let this one through as inside.
        QCOMPARE(t->IsPointInMyPlaneAreaXY(NAN, 0, 0), Triangle::eOutside);
        // No circle passes through three points on a line, and the result is 0, the same value as
        // for a point on the circle.
        QCOMPARE(t->InCircumCircleXY(1, 0), 0);
        QVERIFY(Edge::IsPointOnSameLineXY(a, b, c));
        // A repeated node makes the answer false, although two distinct points always share a
        // line.
        QVERIFY(!Edge::IsPointOnSameLineXY(a, b, a));
    }

    void circumcircle()
    {
        Network net;
        UnitTriangle unit(net, 1, 0, 0);
        // The z and the extra value are set beforehand to show that the planar centre overwrites x
        // and y and leaves the rest of the point alone.
        OvNDPoint centre(7, 7, 42, {1});
        double r2 = 0;
        QVERIFY(unit.t->GetTriangleWeightCenterXY(centre, r2));
        // In a right triangle the centre is the middle of the longest side, here b-c, so (0.5,
        // 0.5). The second result is the squared radius: 0.25 + 0.25 = 0.5.
        QCOMPARE(centre.x, 0.5);
        QCOMPARE(centre.y, 0.5);
        QCOMPARE(centre.z, 42.0);
        QCOMPARE(centre.values, std::vector<double>{1});
        QCOMPARE(r2, 0.5);
        QVERIFY(!Triangle::GetTriangleWeightCenterXY(unit.a, nullptr, unit.c, centre, r2));

        // Far from the origin the centre keeps its digits.
        UnitTriangle far(net, 1, 5123456.0, 4987654.0);
        // The square of 5123456 is about 2.6e13, where neighbouring doubles are about 0.004 apart.
        // Sums of such squares lose the small differences that decide the centre, while
        // differences taken from one corner first keep them.
        QVERIFY(far.t->GetTriangleWeightCenterXY(centre, r2));
        QCOMPARE(centre.x, 5123456.5);
        QCOMPARE(centre.y, 4987654.5);
        QCOMPARE(r2, 0.5);

        // Exact circle tests: the fourth corner of the square lies on the circle.
        for (UnitTriangle* t : {&unit, &far}) {
            const double x0 = t->a->GetX();
            const double y0 = t->a->GetY();
            // The result is a sign: 1 inside the circle, 0 exactly on it, -1 outside.
            QCOMPARE(t->t->InCircumCircleXY(x0 + 1, y0 + 1), 0);
            QCOMPARE(t->t->InCircumCircleXY(x0 + 0.5, y0 + 0.5), 1);
            // This point has a squared distance of about 0.5000001 from the centre against a
            // squared radius of 0.5. The step of 1e-7 still survives in the far triangle, since
            // doubles near 5e6 are about 1e-9 apart.
            QCOMPARE(t->t->InCircumCircleXY(x0 + 1, y0 + 1.0000001), -1);
            QCOMPARE(t->t->InCircumCircleXY(x0 - 1, y0 - 1), -1);
        }
    }

    void circumcentreInSpace()
    {
        Network net;
        // The three nodes form an equilateral triangle in the plane x + y + z = 1, so its centre
        // is the mean of the corners, (1/3, 1/3, 1/3).
        Node* a = net.node(1, 0, 0);
        Node* b = net.node(0, 1, 0);
        Node* c = net.node(0, 0, 1);
        OvNDPoint centre;
        double untouched = -3;
        QVERIFY(Triangle::GetTriangleWeightCenter(a, b, c, centre, untouched));
        QVERIFY(std::fabs(centre.x - 1.0 / 3) < 1e-12);
        QVERIFY(std::fabs(centre.y - 1.0 / 3) < 1e-12);
        QVERIFY(std::fabs(centre.z - 1.0 / 3) < 1e-12);
        // Unlike the planar version, the spatial one does not write its last argument, so a caller
        // must not read a radius from it.
        QCOMPARE(untouched, -3.0);
    }

    void angles()
    {
        Network net;
        UnitTriangle tri(net, 1, 0, 0);
        // The arguments are edge numbers from 1 to 3. The same number twice, or a number outside
        // that range, gives 0 and no error.
        QCOMPARE(tri.t->GetAngle(1, 1), 0.0);
        QCOMPARE(tri.t->GetAngle(0, 2), 0.0);
        QCOMPARE(tri.t->GetAngle(1, 4), 0.0);
        // Edges 1 and 2 are a-b and a-c and meet at the right angle; edge 3 is b-c and makes 45
        // degrees with each of them. The results are in radians.
        QVERIFY(std::fabs(tri.t->GetAngle(1, 2) - kPi / 2) < 1e-15);
        QVERIFY(std::fabs(tri.t->GetAngle(1, 3) - kPi / 4) < 1e-15);
        QVERIFY(std::fabs(tri.t->GetAngle(2, 3) - kPi / 4) < 1e-15);
        // The smallest angle is pi/4, about 0.785, so a limit of 0.5 finds no narrow angle and a
        // limit of 0.8 does.
        QVERIFY(!tri.t->IsNarrowAcuteAngle(0.5));
        QVERIFY(tri.t->IsNarrowAcuteAngle(0.8));

        // A flat angle whose cosine rounds past -1 still has an angle.
        Node* m = net.node(0.1, 0);
        // Node m at 0.1 lies between a at 0 and e at 0.3, so the two edges leaving m point in
        // opposite directions and the angle between them is pi.
        Node* e = net.node(0.3, 0);
        Edge* first = Edge::InstanceNewEdge(m, tri.a);
        Edge* second = Edge::InstanceNewEdge(m, e);
        Triangle* flat = Triangle::InstanceNewTriangle(first, second, Edge::InstanceNewEdge(tri.a, e));
        // The arc cosine of a value below -1 is NaN, so the cosine has to be clamped first. The
        // tolerance is wide because the arc cosine is steep there: an error of 1e-16 in the cosine
        // moves the angle by about 1.5e-8.
        QVERIFY(std::fabs(flat->GetAngle(1, 2) - kPi) < 1e-7);
    }

    void edgeFactory()
    {
        Network net;
        Node* a = net.node(0, 0);
        Node* b = net.node(1, 0);
        QVERIFY(!Edge::InstanceNewEdge(a, a));
        QVERIFY(!Edge::InstanceNewEdge(nullptr, b));
        // A refused pair must leave no trace: the valid node of a failed call gets no entry
        // either.
        QVERIFY(a->edgeMap.empty());
        Edge* first = Edge::InstanceNewEdge(a, b);
        Edge* second = Edge::InstanceNewEdge(b, a);
        // The factory does not look for an existing edge, so asking twice for the same pair, even
        // in reverse order, gives two edges with ids of their own.
        QVERIFY(first && second && first != second);
        QCOMPARE(second->id, first->id + 1);
        QCOMPARE(a->edgeMap.size(), size_t(2));
        QCOMPARE(b->edgeMap.size(), size_t(2));
        // The map runs in order of edge id, so the edge made first comes first.
        QCOMPARE(a->edgeMap.begin()->second, first);
        // Equality ignores direction: the edge made from a to b also matches b and a.
        QVERIFY(first->IsEqualToMe(b, a));
        QCOMPARE(first->GetCounterVertex(a), b);
        QVERIFY(!first->GetCounterVertex(nullptr));
        QCOMPARE(first->GetXYLen(), 1.0);

        // A refused node gets no edge listed.
        Node* c = net.node(0, 3, 4);
        // An entry in outLinkMap makes a refuse edges to c. It is one-sided: c has no such entry
        // and still lists the edge.
        a->outLinkMap[c->id] = c;
        QVERIFY(a->IsMyOut(c));
        QVERIFY(c->IsOutToMe(a));
        Edge* refused = Edge::InstanceNewEdge(a, c);
        QCOMPARE(a->edgeMap.count(refused->id), size_t(0));
        QCOMPARE(c->edgeMap.count(refused->id), size_t(1));
        // The nodes are (0, 0, 0) and (0, 3, 4), so the length is the root of 9 + 16, which is 5.
        // Both x are 0, so the length in the YZ plane is the same.
        QCOMPARE(refused->GetXYZLen(), 5.0);
        QCOMPARE(refused->GetYZLen(), 5.0);
        // Erasing by the node at the other end takes the edge out of c's list without deleting it.
        // The second call finds nothing and returns false.
        QVERIFY(c->EraseEdge(a));
        QVERIFY(!c->EraseEdge(a));
        // Erasing an edge at a node lifts the refusal of its ends.
        QVERIFY(a->EraseEdge(refused));
        QVERIFY(!a->IsMyOut(c));
        // Listed nowhere now, the edge is the caller's to delete.
        delete refused;
    }

    // Edges made as a block: consecutive ids for the valid pairs, null for the others,
    // each listed at both ends unless the far end is refused, as one by one.
    void edgeBlockFactory()
    {
        Network net;
        std::vector<Node*> nodes;
        for (int i = 0; i < 4; ++i)
            nodes.push_back(net.node(i, i * i));
        nodes.push_back(nullptr);
        // Node 3 refuses node 0, so the last pair below is listed at node 0 and not at node 3.
        nodes[3]->outLinkMap[nodes[0]->id] = nodes[0];
        // Valid, repeated node, null node, out of range, valid, refused at node 3.
        const std::vector<quint32> ends = {2, 0, 1, 1, 0, 4, 0, 9, 1, 2, 0, 3};
        const std::vector<Edge*> edges = Edge::InstanceNewEdges(nodes, ends);
        QCOMPARE(edges.size(), size_t(6));
        QVERIFY(edges[0] && edges[4] && edges[5]);
        QVERIFY(!edges[1] && !edges[2] && !edges[3]);
        // Pairs that give no edge use up no id, so results 0, 4 and 5 have ids n, n + 1 and n + 2.
        QCOMPARE(edges[4]->id, edges[0]->id + 1);
        QCOMPARE(edges[5]->id, edges[0]->id + 2);
        QCOMPARE(edges[0]->GetPoint1(), nodes[2]);
        QCOMPARE(edges[0]->GetPoint2(), nodes[0]);
        QVERIFY(!edges[0]->GetLeftTriangle() && !edges[0]->GetRightTriangle());
        // Expected edges by node, in order of id. Node 3 has none, because its single pair was
        // refused there.
        const std::vector<std::vector<Edge*>> listed = {{edges[0], edges[5]}, {edges[4]}, {edges[0], edges[4]}, {}};
        for (size_t i = 0; i < listed.size(); ++i) {
            std::vector<Edge*> atNode;
            for (const auto& entry : nodes[i]->edgeMap) {
                QCOMPARE(entry.first, entry.second->id);
                atNode.push_back(entry.second);
            }
            QCOMPARE(atNode, listed[i]);
        }
        // The single factory goes on from the same counter, directly after the last id of the
        // block.
        QCOMPARE(Edge::InstanceNewEdge(nodes[0], nodes[1])->id, edges[5]->id + 1);
        QVERIFY(Edge::InstanceNewEdges(nodes, {}).empty());
        // Listed at one end only, the refused edge is the caller's to delete.
        QVERIFY(nodes[0]->EraseEdge(edges[5]));
        delete edges[5];
    }

    void triangleFactory()
    {
        Network net;
        UnitTriangle tri(net, 1, 0, 0);
        QVERIFY(!Triangle::InstanceNewTriangle(tri.ab, tri.ab, tri.bc));
        QVERIFY(!Triangle::InstanceNewTriangle(tri.ab, nullptr, tri.bc));
        // The first triangle on an edge takes its left side. With the right side empty the edge is
        // a boundary.
        QCOMPARE(tri.ab->GetLeftTriangle(), tri.t);
        QVERIFY(tri.t->IsValid());
        QVERIFY(tri.ab->IsBoundary());

        Node* d = net.node(1, 1);
        Triangle* second =
            Triangle::InstanceNewTriangle(tri.bc, Edge::InstanceNewEdge(tri.b, d), Edge::InstanceNewEdge(d, tri.c));
        // The two refused calls above used up no id.
        QCOMPARE(second->id, tri.t->id + 1);
        QCOMPARE(tri.bc->GetRightTriangle(), second);
        QVERIFY(!tri.bc->IsBoundary());
        // A third triangle on a full edge is not registered with it.
        Node* e = net.node(-1, -1);
        Triangle* third =
            Triangle::InstanceNewTriangle(tri.bc, Edge::InstanceNewEdge(tri.b, e), Edge::InstanceNewEdge(e, tri.c));
        // A full edge does not make the factory fail as a repeated or null edge does: the triangle
        // is made, and b-c just does not know it.
        QVERIFY(third);
        QVERIFY(!tri.bc->FindTriangle(third));
        delete third;
    }

    void neighbourhoodQueries()
    {
        // The square (0,0) (1,0) (1,1) (0,1) split along b-c into t and s.
        Network net;
        UnitTriangle tri(net, 1, 0, 0);
        Node* d = net.node(1, 1);
        Edge* bd = Edge::InstanceNewEdge(tri.b, d);
        Edge* cd = Edge::InstanceNewEdge(tri.c, d);
        // The first two edges share b, so the corners of s are b, c, d in that order; the side
        // checks at the end of this test rely on it.
        Triangle* s = Triangle::InstanceNewTriangle(tri.bc, bd, cd);
        Triangle* t = tri.t;

        QCOMPARE(s->GetPoint1(), tri.b);
        QCOMPARE(s->GetPoint2(), tri.c);
        QCOMPARE(s->GetPoint3(), d);
        QVERIFY(t->IsEqualToMe(t));
        QVERIFY(!t->IsEqualToMe(s));
        // The three edges match in any order, but naming one of them twice does not match.
        QVERIFY(s->IsEqualToMe(cd, bd, tri.bc));
        QVERIFY(!s->IsEqualToMe(cd, cd, tri.bc));

        QCOMPARE(tri.bc->GetCounterTriangle(t), s);
        QCOMPARE(tri.bc->GetCounterTriangle(s), t);
        // The call has overloads for a triangle and for a node, so a bare nullptr would be
        // ambiguous.
        QCOMPARE(tri.bc->GetCounterTriangle(static_cast<const Triangle*>(nullptr)), static_cast<Triangle*>(nullptr));
        // Given a node, the counter triangle is the one that does not contain it, and the frontal
        // triangle is the one that does. Node b belongs to both triangles, and then the left one,
        // t, is returned.
        QCOMPARE(tri.bc->GetCounterTriangle(tri.a), s);
        QCOMPARE(tri.bc->GetCounterTriangle(d), t);
        QCOMPARE(tri.bc->GetFrontalTriangle(d), s);
        QCOMPARE(tri.bc->GetFrontalTriangle(tri.b), t);
        QCOMPARE(tri.bc->GetCounterTriangleVertex(tri.a), d);
        QCOMPARE(tri.bc->GetCounterTriangleVertex(d), tri.a);
        // There is no opposite corner when the node is an end of the edge itself, or when the edge
        // has just one triangle.
        QVERIFY(!tri.bc->GetCounterTriangleVertex(tri.b));
        QVERIFY(!tri.ab->GetCounterTriangleVertex(tri.c));
        QCOMPARE(tri.bc->GetLeftTriangleSidePoint(), tri.a);
        QCOMPARE(tri.bc->GetRightTriangleSidePoint(), d);
        // On each side the first neighbour edge touches b, the first point of b-c, and the second
        // touches c.
        QCOMPARE(tri.bc->GetNeighborLeftEdge1(), tri.ab);
        QCOMPARE(tri.bc->GetNeighborLeftEdge2(), tri.ac);
        QCOMPARE(tri.bc->GetNeighborRightEdge1(), bd);
        QCOMPARE(tri.bc->GetNeighborRightEdge2(), cd);
        QVERIFY(!tri.ab->GetNeighborRightEdge1());

        QCOMPARE(t->GetTriangleVertex(tri.bc), tri.a);
        QCOMPARE(t->GetTriangleVertex(tri.ab), tri.c);
        QCOMPARE(t->GetCounterTriangleVertex(tri.bc), d);
        QVERIFY(!t->GetCounterTriangleVertex(tri.ab));
        // The triangle opposite a corner lies across the edge that faces it. Corner b faces the
        // boundary a-c, and d is no corner of t, so both give null.
        QCOMPARE(t->GetCounterTriangle(tri.a), s);
        QVERIFY(!t->GetCounterTriangle(tri.b));
        QVERIFY(!t->GetCounterTriangle(d));
        QCOMPARE(t->GetCounterEdge(tri.a), tri.bc);
        QCOMPARE(t->GetCounterEdge(tri.b), tri.ac);

        Edge* o1 = nullptr;
        Edge* o2 = nullptr;
        // The two remaining edges come back in the order of their numbers in the triangle,
        // whichever edge is left out.
        QVERIFY(t->GetOtherEdges(tri.ab, o1, o2));
        QCOMPARE(o1, tri.ac);
        QCOMPARE(o2, tri.bc);
        QVERIFY(t->GetOtherEdges(tri.ac, o1, o2));
        QCOMPARE(o1, tri.ab);
        QCOMPARE(o2, tri.bc);
        QVERIFY(t->GetOtherEdges(tri.bc, o1, o2));
        QCOMPARE(o1, tri.ab);
        QCOMPARE(o2, tri.ac);

        // The two edges must meet in one point and have the ends of this edge as their free ends:
        // a-b and a-c leave b and c.
        QVERIFY(tri.bc->IsConnectedEqualToMe(tri.ab, tri.ac));
        QVERIFY(tri.bc->IsConnectedEqualToMe(bd, cd));
        QVERIFY(!tri.ab->IsConnectedEqualToMe(bd, cd));
        QCOMPARE(Edge::GetCommonPoint(tri.ab, tri.ac), tri.a);
        QCOMPARE(Edge::GetCommonPoint(bd, cd), d);
        QVERIFY(tri.a->IsCommonPoint(tri.ab, tri.ac));
        QVERIFY(!tri.a->IsCommonPoint(tri.ab, bd));
        QVERIFY(tri.bc->IsValid());
        // The test is against the endless line and not the segment: (2, -1) satisfies x + y = 1
        // but lies beyond b.
        QVERIFY(tri.bc->IsPointOnTheEdgeXY(net.node(2, -1)));
        QVERIFY(!tri.bc->IsPointOnTheEdgeXY(d));

        // Side 2-3 of s is its edge 3 (c-d), not its edge 2.
        QCOMPARE(s->IsPointInMyPlaneAreaXY(1, 0.5, 0), Triangle::eOnSide31);
        QCOMPARE(s->IsPointInMyPlaneAreaXY(0.5, 1, 0), Triangle::eOnSide23);
    }

    void deletingANodeTakesItsEdgesAndTriangles()
    {
        Network net;
        UnitTriangle tri(net, 1, 0, 0);
        Node* d = net.node(1, 1);
        Triangle::InstanceNewTriangle(tri.bc, Edge::InstanceNewEdge(tri.b, d), Edge::InstanceNewEdge(tri.c, d));
        const qint64 bcID = tri.bc->id;
        // Deleting d removes b-d, c-d and the triangle on them; b-c keeps only t.
        net.nodes[3].reset();
        // Node b had a-b, b-c and b-d, so two edges remain; c likewise loses c-d.
        QCOMPARE(tri.b->edgeMap.size(), size_t(2));
        QCOMPARE(tri.c->edgeMap.size(), size_t(2));
        QCOMPARE(tri.b->edgeMap.count(bcID), size_t(1));
        QCOMPARE(tri.bc->GetLeftTriangle(), tri.t);
        QVERIFY(!tri.bc->GetRightTriangle());
        // Deleting a removes a-b and a-c, and with them t.
        net.nodes[0].reset();
        QVERIFY(!tri.bc->GetLeftTriangle());
        QCOMPARE(tri.b->edgeMap.size(), size_t(1));
    }

    void nodeOrder()
    {
        const Node a(OvNDPoint(1, 2, 3));
        const Node b(OvNDPoint(1 + 1e-21, 1, 9));
        // Adding 1e-21 to 1 rounds back to 1, so x ties and y decides: 1 is less than 2. The
        // larger z of b plays no part.
        QVERIFY(b < a);
        QVERIFY(!(a < b));
        QVERIFY(Node(OvNDPoint(1, 2, 3, {4})) == Node(OvNDPoint(1, 2, 3 + 1e-21, {4})));
        // The extra values count in equality, so the same coordinates with and without a value are
        // different nodes.
        QVERIFY(!(Node(OvNDPoint(1, 2, 3, {4})) == Node(OvNDPoint(1, 2, 3))));
        Node copy(a);
        QCOMPARE(copy.id, qint64(-1));
        QCOMPARE(copy.GetZ(), 3.0);
    }

    void idsStayUniqueAcrossThreads()
    {
        constexpr int kThreads = 4;
        constexpr int kPerThread = 5000;
        std::vector<std::vector<qint64>> edgeIDs(kThreads);
        std::vector<std::vector<qint64>> triangleIDs(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // Each thread has its own network, so the id counters are what the threads share here.
            // The index t is copied because the loop goes on changing it, and each thread fills
            // just its own inner vector, so the lists need no lock.
            threads.emplace_back([&, t] {
                Network net;
                for (int i = 0; i < kPerThread; ++i) {
                    UnitTriangle tri(net, 1, i, t);
                    edgeIDs[t].push_back(tri.ab->id);
                    edgeIDs[t].push_back(tri.ac->id);
                    edgeIDs[t].push_back(tri.bc->id);
                    triangleIDs[t].push_back(tri.t->id);
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        std::set<qint64> edges;
        std::set<qint64> triangles;
        for (int t = 0; t < kThreads; ++t) {
            edges.insert(edgeIDs[t].begin(), edgeIDs[t].end());
            triangles.insert(triangleIDs[t].begin(), triangleIDs[t].end());
        }
        // A duplicate id would make a set smaller than the number of insertions: 4 * 5000 * 3 =
        // 60000 edges and 20000 triangles.
        QCOMPARE(edges.size(), size_t(kThreads * kPerThread * 3));
        QCOMPARE(triangles.size(), size_t(kThreads * kPerThread));
    }

    void meshRemovePointLeavesAHole()
    {
        // A centre node with four neighbours and the four triangles around it.
        OvTriangleMesh mesh;
        auto& nodes = *mesh.GetPointNode();
        auto& triangles = *mesh.GetTriangle();
        const double ring[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        auto* centre = new Node(0, 0);
        centre->id = 0;
        nodes.push_back(centre);
        for (int i = 0; i < 4; ++i) {
            nodes.push_back(new Node(ring[i][0], ring[i][1]));
            nodes.back()->id = i + 1;
        }
        std::vector<Edge*> spokes;
        for (int i = 0; i < 4; ++i)
            spokes.push_back(Edge::InstanceNewEdge(centre, nodes[i + 1]));
        std::vector<Edge*> rim;
        // The modulo closes the ring: for i = 3 the second node is (3 + 1) % 4 + 1 = 1.
        for (int i = 0; i < 4; ++i)
            rim.push_back(Edge::InstanceNewEdge(nodes[i + 1], nodes[(i + 1) % 4 + 1]));
        for (int i = 0; i < 4; ++i) {
            Triangle* t = Triangle::InstanceNewTriangle(spokes[i], spokes[(i + 1) % 4], rim[i]);
            triangles[t->id] = t;
        }
        QCOMPARE(triangles.size(), size_t(4));

        // The outsider lives on the stack, so the mesh must neither delete it nor clear the
        // caller's pointer.
        Node outsider(5, 5);
        Node* notListed = &outsider;
        mesh.RemovePoint(notListed);
        QCOMPARE(notListed, &outsider);
        QCOMPARE(nodes.size(), size_t(5));

        Node* removed = centre;
        mesh.RemovePoint(removed);
        // The pointer is passed by reference and set to null, so the caller is not left with the
        // address of a deleted node.
        QVERIFY(!removed);
        QVERIFY(triangles.empty());
        QCOMPARE(nodes.size(), size_t(4));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(nodes[size_t(i)]->id, qint64(i + 1));
            // Each ring node had one spoke and two rim edges, and the spoke goes with the centre.
            // The hole is not filled with new triangles, so the rim edges stay without any.
            QCOMPARE(nodes[size_t(i)]->edgeMap.size(), size_t(2));
            QVERIFY(!rim[size_t(i)]->GetLeftTriangle());
        }
        mesh.ClearAllPointNodes();
        QVERIFY(nodes.empty());
        mesh.ClearAllPointNodes();
        QVERIFY(nodes.empty() && triangles.empty());
    }

    void meshOwnsSharedNetwork()
    {
        // Destroying the mesh deletes every node, edge and triangle once (the sanitizer build checks).
        auto mesh = std::make_unique<OvTriangleMesh>();
        auto& nodes = *mesh->GetPointNode();
        for (int i = 0; i < 9; ++i) {
            nodes.push_back(new Node(i % 3, i / 3));
            nodes.back()->id = i;
        }
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 2; ++c) {
                Node* p = nodes[size_t(r * 3 + c)];
                Node* q = nodes[size_t(r * 3 + c + 1)];
                Node* u = nodes[size_t(r * 3 + c + 3)];
                Node* v = nodes[size_t(r * 3 + c + 4)];
                // Each cell makes its own five edges, so a side shared by two cells has two edges
                // between the same nodes. For r = 1, c = 1 the corners are nodes 4, 5, 7 and 8.
                Edge* pq = Edge::InstanceNewEdge(p, q);
                Edge* qu = Edge::InstanceNewEdge(q, u);
                Edge* up = Edge::InstanceNewEdge(u, p);
                Edge* qv = Edge::InstanceNewEdge(q, v);
                Edge* vu = Edge::InstanceNewEdge(v, u);
                Triangle* t1 = Triangle::InstanceNewTriangle(pq, qu, up);
                Triangle* t2 = Triangle::InstanceNewTriangle(qu, qv, vu);
                (*mesh->GetTriangle())[t1->id] = t1;
                (*mesh->GetTriangle())[t2->id] = t2;
            }
        }
        QCOMPARE(mesh->GetTriangle()->size(), size_t(8));
        mesh.reset();
    }

    void meshReloadsWithoutItsNetwork()
    {
        OvTestProject p;
        auto* mesh = new OvTriangleMesh;
        const qint64 id = OvObject::CreateUniqueID();
        mesh->SetID(id);
        mesh->SetName(QStringLiteral("wells_tri"));
        auto* info = dynamic_cast<OvTriangleMeshInfo*>(mesh->GetDataObjInfo());
        QVERIFY(info);
        info->limit.SetLimit(0, 0, -5, 10, 20, 5);
        info->dataMin = -5;
        info->dataMax = 5;
        QVERIFY(info->IsValid());
        // Two nodes and an edge give the mesh something to lose: saving keeps the name and the
        // info but not the network.
        mesh->GetPointNode()->push_back(new Node(0, 0));
        mesh->GetPointNode()->push_back(new Node(1, 0));
        Edge::InstanceNewEdge(mesh->GetPointNode()->at(0), mesh->GetPointNode()->at(1));
        QVERIFY(p.project()->AddDataObj(mesh));
        QVERIFY(p.Save());
        QVERIFY(p.Reload());

        auto* loaded = dynamic_cast<OvTriangleMesh*>(p.project()->FindDataObj(id));
        QVERIFY(loaded);
        QCOMPARE(loaded->GetName(), QStringLiteral("wells_tri"));
        QVERIFY(loaded->GetPointNode()->empty());
        QVERIFY(loaded->GetTriangle()->empty());
        auto* loadedInfo = dynamic_cast<OvTriangleMeshInfo*>(loaded->GetDataObjInfo());
        QVERIFY(loadedInfo);
        QCOMPARE(loadedInfo->dataMax, 5.0);
        QCOMPARE(loadedInfo->limit.GetMaxY(), 20.0);
    }
};

OV_DATA_TEST_MAIN(TestTriangleNetwork)
#include "tst_trianglenetwork.moc"
