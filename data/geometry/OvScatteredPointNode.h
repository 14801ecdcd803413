#pragma once

#include "OvNDPoint.h"

#include <QtGlobal>

#include <map>

class OvScatteredPointEdge;

// A vertex of a triangulated network: a point and every edge that ends at it.
// Deleting a node takes its edges, and with them their triangles, out of the network.
class OvScatteredPointNode
{
public:
    OvScatteredPointNode() = default;
    OvScatteredPointNode(double x, double y) : point(x, y, 0.0) {}
    explicit OvScatteredPointNode(const OvNDPoint& p) : point(p) {}
    // Copies the point only: no edges, id not assigned.
    OvScatteredPointNode(const OvScatteredPointNode& other) : point(other.point) {}
    // Copies id, point and both maps; the edges themselves are shared.
    OvScatteredPointNode& operator=(const OvScatteredPointNode& other);
    virtual ~OvScatteredPointNode();

    double GetX() const { return point.x; }
    double GetY() const { return point.y; }
    double GetZ() const { return point.z; }

    std::map<qint64, OvScatteredPointEdge*>* GetEdgeMap() { return &edgeMap; }
    // Lists an edge that ends here, unless its other end is refused.
    void AddEdge(OvScatteredPointEdge* edge);
    bool EraseEdge(OvScatteredPointEdge* edge);
    // Unlists the edge that joins this node and other; false when there is none.
    bool EraseEdge(OvScatteredPointNode* other);
    bool IsCommonPoint(OvScatteredPointEdge* a, OvScatteredPointEdge* b) const;
    bool IsMyOut(OvScatteredPointNode* other) const;
    bool IsOutToMe(OvScatteredPointNode* other) const;

    // By x, then y (each equal within 1e-20), then exactly by z.
    bool operator<(const OvScatteredPointNode& other) const;
    // x, y, z and every attribute within 1e-20, with as many attributes.
    bool operator==(const OvScatteredPointNode& other) const;

    // The creator numbers the nodes.
    qint64 id = -1;
    OvNDPoint point;
    // Nodes to which this node refuses further edges.
    std::map<qint64, OvScatteredPointNode*> outLinkMap;
    // The edges that end here, by edge id (so in order of creation).
    std::map<qint64, OvScatteredPointEdge*> edgeMap;
};
