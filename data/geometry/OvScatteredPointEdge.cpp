/*
 * Creates, queries and dismantles the edges that hold a triangulated network together. An edge
 * points at its two nodes and up to two triangles, while the nodes list it by id and the triangles
 * keep it as a side, so creation and removal must update both directions of every link. Walking
 * the network goes from an edge through one of its triangle slots to that triangle's other sides
 * or vertices. Line tests use exact orientation signs, whereas lengths are plain floating-point
 * results.
 */
#include "OvScatteredPointEdge.h"

#include "OvExactPredicates.h"
#include "OvScatteredPointNode.h"
#include "OvScatteredPointTriangle.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <new>

namespace {
// Shared by every network of the process; plug-ins build networks in several threads at once.
std::atomic<qint64> g_lastEdgeID{0};

// No tolerance is involved: (0,0), (1,1), (2,2) give sign 0, and the slightest representable
// offset gives a nonzero sign.
bool onOneLine(const OvScatteredPointNode* a, const OvScatteredPointNode* b, const OvScatteredPointNode* c)
{
    return OvExactPredicates::Orient2D(a->GetX(), a->GetY(), b->GetX(), b->GetY(), c->GetX(), c->GetY()) == 0;
}
} // namespace

OvScatteredPointEdge* OvScatteredPointEdge::InstanceNewEdge(OvScatteredPointNode* a, OvScatteredPointNode* b)
{
    if (!a || !b || a == b)
        return nullptr;
    auto* edge = new OvScatteredPointEdge;
    // The atomic increment returns the new value, so concurrent callers get distinct ids, starting
    // at 1.
    edge->id = ++g_lastEdgeID;
    edge->point1 = a;
    edge->point2 = b;
    // The node checks the edge's ends and files it under its id, so id, point1 and point2 must be
    // set before this call.
    a->AddEdge(edge);
    b->AddEdge(edge);
    return edge;
}

std::vector<OvScatteredPointEdge*> OvScatteredPointEdge::InstanceNewEdges(const std::vector<OvScatteredPointNode*>& nodes,
                                                                          const std::vector<quint32>& ends)
{
    // An unpaired last index is ignored: 7 entries give 3 edges.
    const size_t count = ends.size() / 2;
    // The range checks must precede the lookups in nodes. All passes below rely on this test
    // giving the same answer for the same k.
    auto valid = [&](size_t k) {
        const quint32 a = ends[2 * k], b = ends[2 * k + 1];
        return a < nodes.size() && b < nodes.size() && nodes[a] && nodes[b] && nodes[a] != nodes[b];
    };
    // Everything that can fail to allocate comes first, so a failure leaves no trace.
    std::vector<OvScatteredPointEdge*> edges(count, nullptr);
    // Holds the edges until every node lists them, so an exception on the way frees them.
    std::vector<std::unique_ptr<OvScatteredPointEdge>> owned;
    owned.reserve(count);
    // Counts go one slot to the right so that the running sum turns them into start offsets. With
    // 3 nodes and pairs (0,1), (1,2) the counts are {0,1,2,1} and the sums {0,1,3,4}: node 1 owns
    // entries 1 and 2 of atNode.
    std::vector<size_t> first(nodes.size() + 1, 0);
    for (size_t k = 0; k < count; ++k) {
        if (valid(k)) {
            owned.push_back(std::make_unique<OvScatteredPointEdge>());
            ++first[ends[2 * k] + 1];
            ++first[ends[2 * k + 1] + 1];
        }
    }
    for (size_t i = 0; i < nodes.size(); ++i)
        first[i + 1] += first[i];
    // The edges at each node, in order of creation.
    std::vector<quint32> atNode(first.back());
    {
        // A moving write position for each node, kept apart because first is still needed as the
        // range bounds. In the example above atNode becomes {0,0,1,1}.
        std::vector<size_t> fill(first.begin(), first.end() - 1);
        quint32 made = 0;
        for (size_t k = 0; k < count; ++k) {
            if (!valid(k))
                continue;
            atNode[fill[ends[2 * k]]++] = made;
            atNode[fill[ends[2 * k + 1]]++] = made;
            ++made;
        }
    }
    // fetch_add returns the old value: with the counter at 10 and 3 edges, base is 11 and the ids
    // are 11 to 13. The block stays contiguous even if other threads create edges meanwhile.
    const qint64 base = g_lastEdgeID.fetch_add(qint64(owned.size())) + 1;
    // k runs over the pairs and made over the valid ones, so a rejected pair keeps its null and
    // uses up no id.
    for (size_t k = 0, made = 0; k < count; ++k) {
        if (!valid(k))
            continue;
        OvScatteredPointEdge* edge = owned[made].get();
        edge->id = base + qint64(made++);
        edge->point1 = nodes[ends[2 * k]];
        edge->point2 = nodes[ends[2 * k + 1]];
        edges[k] = edge;
    }
    try {
        // What AddEdge does, without reading the scattered edges: the ends and ids are
        // known here, and a node that refuses no one takes every edge at its end.
        for (size_t i = 0; i < nodes.size(); ++i) {
            OvScatteredPointNode* node = nodes[i];
            // A node's entries rise in creation order and the block's ids are the newest, which
            // makes the end of the map the right hint.
            for (size_t j = first[i]; j < first[i + 1]; ++j) {
                if (node->outLinkMap.empty())
                    node->edgeMap.emplace_hint(node->edgeMap.end(), base + qint64(atNode[j]), owned[atNode[j]].get());
                else
                    node->AddEdge(owned[atNode[j]].get());
            }
        }
    } catch (const std::bad_alloc&) {
        // Erasing an id that was not listed yet does nothing, so no record of progress is needed.
        // The maps must be cleared before the rethrow, because owned then deletes the edges.
        for (const auto& edge : owned) {
            edge->point1->GetEdgeMap()->erase(edge->id);
            edge->point2->GetEdgeMap()->erase(edge->id);
        }
        throw;
    }
    // From here the network owns the edges, and RemoveMeFromGrid is what deletes them.
    for (auto& edge : owned)
        edge.release();
    return edges;
}

// A null node never matches, even while an end of the edge is still unset.
bool OvScatteredPointEdge::IsMyVertex(const OvScatteredPointNode* node) const
{
    return node && (node == point1 || node == point2);
}

bool OvScatteredPointEdge::IsEqualToMe(OvScatteredPointNode* a, OvScatteredPointNode* b) const
{
    return (a == point1 && b == point2) || (a == point2 && b == point1);
}

// For an edge P-Q, a = P-R and b = R-Q, the far ends are P and Q and the answer is true. The
// caller must pass edges that share a node.
bool OvScatteredPointEdge::IsConnectedEqualToMe(OvScatteredPointEdge* a, OvScatteredPointEdge* b) const
{
    if (!a || !b)
        return false;
    OvScatteredPointNode* farA = b->IsMyVertex(a->point1) ? a->point2 : a->point1;
    OvScatteredPointNode* farB = a->IsMyVertex(b->point1) ? b->point2 : b->point1;
    return IsEqualToMe(farA, farB);
}

// Only the first end of a is tested and its second is the fallback, so the caller must already
// know that the edges meet.
OvScatteredPointNode* OvScatteredPointEdge::GetCommonPoint(OvScatteredPointEdge* a, OvScatteredPointEdge* b)
{
    if (!a || !b)
        return nullptr;
    return b->IsMyVertex(a->point1) ? a->point1 : a->point2;
}

// The check for an existing entry keeps one triangle from taking both slots, a state IsValid
// rejects.
void OvScatteredPointEdge::AddTriangle(OvScatteredPointTriangle* triangle)
{
    if (!triangle || FindTriangle(triangle))
        return;
    if (!leftTriangle)
        leftTriangle = triangle;
    else if (!rightTriangle)
        rightTriangle = triangle;
}

bool OvScatteredPointEdge::FindTriangle(OvScatteredPointTriangle* triangle) const
{
    return triangle && (triangle == leftTriangle || triangle == rightTriangle);
}

// Clears this edge's slot only; the triangle still holds the edge, and a right triangle does not
// move to the left.
void OvScatteredPointEdge::EraseTriangle(const OvScatteredPointTriangle* triangle)
{
    if (!triangle)
        return;
    if (leftTriangle == triangle)
        leftTriangle = nullptr;
    else if (rightTriangle == triangle)
        rightTriangle = nullptr;
}

// Scanning the sides forwards or backwards yields the first or the second of the other two. If
// this edge is edge1, forwards gives edge2 and backwards edge3.
OvScatteredPointEdge* OvScatteredPointEdge::neighborEdge(const OvScatteredPointTriangle* triangle, bool fromFirst) const
{
    if (!triangle)
        return nullptr;
    OvScatteredPointEdge* const edges[3] = {triangle->edge1, triangle->edge2, triangle->edge3};
    for (int k = 0; k < 3; ++k) {
        OvScatteredPointEdge* e = edges[fromFirst ? k : 2 - k];
        if (e != this)
            return e;
    }
    return nullptr;
}

OvScatteredPointEdge* OvScatteredPointEdge::GetNeighborLeftEdge1() const
{
    return neighborEdge(leftTriangle, true);
}

OvScatteredPointEdge* OvScatteredPointEdge::GetNeighborLeftEdge2() const
{
    return neighborEdge(leftTriangle, false);
}

OvScatteredPointEdge* OvScatteredPointEdge::GetNeighborRightEdge1() const
{
    return neighborEdge(rightTriangle, true);
}

OvScatteredPointEdge* OvScatteredPointEdge::GetNeighborRightEdge2() const
{
    return neighborEdge(rightTriangle, false);
}

OvScatteredPointNode* OvScatteredPointEdge::GetCounterVertex(const OvScatteredPointNode* node) const
{
    if (node && node == point1)
        return point2;
    if (node && node == point2)
        return point1;
    return nullptr;
}

// An end of this edge belongs to both triangles, in which case the left one wins.
OvScatteredPointTriangle* OvScatteredPointEdge::GetFrontalTriangle(const OvScatteredPointNode* node) const
{
    if (leftTriangle && leftTriangle->IsMyVertex(node))
        return leftTriangle;
    if (rightTriangle && rightTriangle->IsMyVertex(node))
        return rightTriangle;
    return nullptr;
}

OvScatteredPointTriangle* OvScatteredPointEdge::GetCounterTriangle(const OvScatteredPointNode* node) const
{
    if (leftTriangle && leftTriangle->IsMyVertex(node))
        return rightTriangle;
    if (rightTriangle && rightTriangle->IsMyVertex(node))
        return leftTriangle;
    return nullptr;
}

OvScatteredPointTriangle* OvScatteredPointEdge::GetCounterTriangle(const OvScatteredPointTriangle* triangle) const
{
    // Without this check null would match an empty slot and return the triangle in the other one.
    if (!triangle)
        return nullptr;
    if (triangle == leftTriangle)
        return rightTriangle;
    if (triangle == rightTriangle)
        return leftTriangle;
    return nullptr;
}

OvScatteredPointNode* OvScatteredPointEdge::sidePoint(const OvScatteredPointTriangle* triangle) const
{
    if (!triangle)
        return nullptr;
    OvScatteredPointNode* const vertices[3] = {triangle->GetPoint1(), triangle->GetPoint2(), triangle->GetPoint3()};
    for (OvScatteredPointNode* v : vertices) {
        if (v && !IsMyVertex(v))
            return v;
    }
    return nullptr;
}

OvScatteredPointNode* OvScatteredPointEdge::GetLeftTriangleSidePoint() const
{
    return sidePoint(leftTriangle);
}

OvScatteredPointNode* OvScatteredPointEdge::GetRightTriangleSidePoint() const
{
    return sidePoint(rightTriangle);
}

// The edge's own ends are refused because they lie in both triangles and so pick no side.
OvScatteredPointNode* OvScatteredPointEdge::GetCounterTriangleVertex(const OvScatteredPointNode* node) const
{
    if (IsMyVertex(node) || !leftTriangle || !rightTriangle)
        return nullptr;
    if (leftTriangle->IsMyVertex(node))
        return GetRightTriangleSidePoint();
    if (rightTriangle->IsMyVertex(node))
        return GetLeftTriangleSidePoint();
    return nullptr;
}

// Exactly one slot must be filled; an edge without triangles is not a boundary.
bool OvScatteredPointEdge::IsBoundary() const
{
    return point1 && point2 && point1 != point2 && ((leftTriangle != nullptr) != (rightTriangle != nullptr));
}

// Empty slots are acceptable, but a registered triangle must contain both ends and may not fill
// both slots.
bool OvScatteredPointEdge::IsValid() const
{
    if (!point1 || !point2 || point1 == point2)
        return false;
    for (const OvScatteredPointTriangle* t : {leftTriangle, rightTriangle}) {
        if (t && !(t->IsMyVertex(point1) && t->IsMyVertex(point2)))
            return false;
    }
    return !(leftTriangle && leftTriangle == rightTriangle);
}

bool OvScatteredPointEdge::IsPointOnTheEdgeXY(const OvScatteredPointNode* node) const
{
    return node && point1 && point2 && onOneLine(point1, point2, node);
}

bool OvScatteredPointEdge::IsPointOnSameLineXY(OvScatteredPointNode* a, OvScatteredPointNode* b,
                                               OvScatteredPointNode* c)
{
    // Nodes are compared by address: a repeated node is refused, but distinct nodes at the same
    // position count as collinear.
    if (!a || !b || !c || a == b || b == c || a == c)
        return false;
    return onOneLine(a, b, c);
}

double OvScatteredPointEdge::GetXYLen(const OvScatteredPointNode* a, const OvScatteredPointNode* b)
{
    return std::hypot(b->GetX() - a->GetX(), b->GetY() - a->GetY());
}

double OvScatteredPointEdge::GetXZLen(const OvScatteredPointNode* a, const OvScatteredPointNode* b)
{
    return std::hypot(b->GetX() - a->GetX(), b->GetZ() - a->GetZ());
}

double OvScatteredPointEdge::GetYZLen(const OvScatteredPointNode* a, const OvScatteredPointNode* b)
{
    return std::hypot(b->GetY() - a->GetY(), b->GetZ() - a->GetZ());
}

double OvScatteredPointEdge::GetXYZLen(const OvScatteredPointNode* a, const OvScatteredPointNode* b)
{
    const double dx = b->GetX() - a->GetX();
    const double dy = b->GetY() - a->GetY();
    const double dz = b->GetZ() - a->GetZ();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double OvScatteredPointEdge::GetXYLen() const
{
    return GetXYLen(point1, point2);
}

double OvScatteredPointEdge::GetXZLen() const
{
    return GetXZLen(point1, point2);
}

double OvScatteredPointEdge::GetYZLen() const
{
    return GetYZLen(point1, point2);
}

double OvScatteredPointEdge::GetXYZLen() const
{
    return GetXYZLen(point1, point2);
}

// Ends with the edge deleting itself, so it must live on the heap and the caller must drop its
// pointer.
void OvScatteredPointEdge::RemoveMeFromGrid()
{
    for (OvScatteredPointTriangle** slot : {&leftTriangle, &rightTriangle}) {
        // The pointer is copied because the triangle's destructor clears the slot while the
        // triangle is being deleted.
        OvScatteredPointTriangle* triangle = *slot;
        if (!triangle)
            continue;
        for (OvScatteredPointEdge* e : {triangle->edge1, triangle->edge2, triangle->edge3}) {
            if (e && e != this)
                e->EraseTriangle(triangle);
        }
        // Its destructor unregisters it from this edge too.
        delete triangle;
        *slot = nullptr;
    }
    // EraseEdge reads the edge's id and ends, so both nodes must be updated before the edge is
    // deleted.
    if (point1)
        point1->EraseEdge(this);
    if (point2)
        point2->EraseEdge(this);
    delete this;
}
