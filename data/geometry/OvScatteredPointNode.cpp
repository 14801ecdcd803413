/*
 * Keeps the edges that meet at a network vertex and compares vertices by their data. Creating an
 * edge lists it at both ends through AddEdge and removing it calls EraseEdge at both, so the map
 * follows the life of the edges. A second map holds refused neighbours, which AddEdge consults.
 */
#include "OvScatteredPointNode.h"

#include "OvGeometry.h"
#include "OvScatteredPointEdge.h"

#include <cmath>

OvScatteredPointNode& OvScatteredPointNode::operator=(const OvScatteredPointNode& other)
{
    if (this != &other) {
        id = other.id;
        point = other.point;
        outLinkMap = other.outLinkMap;
        edgeMap = other.edgeMap;
    }
    return *this;
}

OvScatteredPointNode::~OvScatteredPointNode()
{
    // Starts from begin() each time, because RemoveMeFromGrid erases from this same map through
    // EraseEdge and would invalidate a running iterator.
    while (!edgeMap.empty()) {
        const auto first = edgeMap.begin();
        OvScatteredPointEdge* edge = first->second;
        const qint64 key = first->first;
        // An edge this node does not end (a copied map) is only unlisted here.
        if (edge && edge->IsMyVertex(this))
            edge->RemoveMeFromGrid();
        // Does nothing if the removal already took the entry out; the key was copied because that
        // entry may be gone.
        edgeMap.erase(key);
    }
}

void OvScatteredPointNode::AddEdge(OvScatteredPointEdge* edge)
{
    if (!edge || !edge->IsMyVertex(this))
        return;
    OvScatteredPointNode* other = edge->GetCounterVertex(this);
    if (other && outLinkMap.count(other->id))
        return;
    // Ids grow with creation, so the new edge almost always goes last.
    edgeMap.emplace_hint(edgeMap.end(), edge->id, edge);
}

bool OvScatteredPointNode::EraseEdge(OvScatteredPointEdge* edge)
{
    if (!edge)
        return false;
    // Removing an edge also lifts any refusal of its end nodes, so they can be joined again.
    if (!outLinkMap.empty()) {
        if (edge->point1)
            outLinkMap.erase(edge->point1->id);
        if (edge->point2)
            outLinkMap.erase(edge->point2->id);
    }
    edgeMap.erase(edge->id);
    return true;
}

bool OvScatteredPointNode::EraseEdge(OvScatteredPointNode* other)
{
    if (!other)
        return false;
    outLinkMap.erase(other->id);
    // The map is keyed by edge id, so finding a neighbour takes a linear search. Only this node's
    // listing changes; the edge itself survives.
    for (auto it = edgeMap.begin(); it != edgeMap.end(); ++it) {
        if (it->second && it->second->IsEqualToMe(this, other)) {
            edgeMap.erase(it);
            return true;
        }
    }
    return false;
}

bool OvScatteredPointNode::IsCommonPoint(OvScatteredPointEdge* a, OvScatteredPointEdge* b) const
{
    return a && b && a->IsMyVertex(this) && b->IsMyVertex(this);
}

bool OvScatteredPointNode::IsMyOut(OvScatteredPointNode* other) const
{
    return other && other != this && outLinkMap.count(other->id) > 0;
}

bool OvScatteredPointNode::IsOutToMe(OvScatteredPointNode* other) const
{
    return other && other != this && other->outLinkMap.count(id) > 0;
}

bool OvScatteredPointNode::operator<(const OvScatteredPointNode& other) const
{
    if (!OvGeometry::IsEqual(point.x, other.point.x))
        return point.x < other.point.x;
    if (!OvGeometry::IsEqual(point.y, other.point.y))
        return point.y < other.point.y;
    return point.z < other.point.z;
}

// Ids and edges play no part. A NaN coordinate fails the comparison, so such a node does not even
// equal itself.
bool OvScatteredPointNode::operator==(const OvScatteredPointNode& other) const
{
    auto close = [](double a, double b) { return std::fabs(a - b) <= OvGeometry::kTolerance; };
    if (!close(point.x, other.point.x) || !close(point.y, other.point.y) || !close(point.z, other.point.z))
        return false;
    // Equal sizes keep the index below valid for both lists.
    if (point.values.size() != other.point.values.size())
        return false;
    for (size_t i = 0; i < point.values.size(); ++i) {
        if (!close(point.values[i], other.point.values[i]))
            return false;
    }
    return true;
}
