#pragma once

#include <QtGlobal>

#include <vector>

class OvScatteredPointNode;
class OvScatteredPointTriangle;

// A side of a triangulated network: two nodes and at most two triangles, held in
// the order they were registered ("left" first; the names carry no orientation).
class OvScatteredPointEdge
{
public:
    OvScatteredPointEdge() = default;
    OvScatteredPointEdge(const OvScatteredPointEdge&) = default;
    OvScatteredPointEdge& operator=(const OvScatteredPointEdge&) = default;
    virtual ~OvScatteredPointEdge() = default;

    // A new edge with the next id, listed at both nodes; null for a null or repeated node.
    static OvScatteredPointEdge* InstanceNewEdge(OvScatteredPointNode* a, OvScatteredPointNode* b);
    // Edges k = 0, 1, ... joining nodes[ends[2k]] and nodes[ends[2k + 1]]: the network
    // InstanceNewEdge would make called pair by pair, with the ids taken as one block.
    // The nodes list their edges node by node, which keeps a large build in cache. A pair
    // with an index out of range, a null or a repeated node gives null. On a lack of
    // memory nothing is made and std::bad_alloc is thrown.
    static std::vector<OvScatteredPointEdge*> InstanceNewEdges(const std::vector<OvScatteredPointNode*>& nodes,
                                                               const std::vector<quint32>& ends);

    OvScatteredPointNode* GetPoint1() const { return point1; }
    OvScatteredPointNode* GetPoint2() const { return point2; }
    OvScatteredPointTriangle* GetLeftTriangle() const { return leftTriangle; }
    OvScatteredPointTriangle* GetRightTriangle() const { return rightTriangle; }

    bool IsMyVertex(const OvScatteredPointNode* node) const;
    bool IsEqualToMe(OvScatteredPointNode* a, OvScatteredPointNode* b) const;
    // Whether the far ends of a and b (the ends they do not share) are this edge's ends.
    bool IsConnectedEqualToMe(OvScatteredPointEdge* a, OvScatteredPointEdge* b) const;
    static OvScatteredPointNode* GetCommonPoint(OvScatteredPointEdge* a, OvScatteredPointEdge* b);

    // Fills the left slot, else the right one; a third triangle is ignored.
    void AddTriangle(OvScatteredPointTriangle* triangle);
    bool FindTriangle(OvScatteredPointTriangle* triangle) const;
    void EraseTriangle(const OvScatteredPointTriangle* triangle);

    OvScatteredPointEdge* GetNeighborLeftEdge1() const;
    OvScatteredPointEdge* GetNeighborLeftEdge2() const;
    OvScatteredPointEdge* GetNeighborRightEdge1() const;
    OvScatteredPointEdge* GetNeighborRightEdge2() const;

    OvScatteredPointNode* GetCounterVertex(const OvScatteredPointNode* node) const;
    OvScatteredPointTriangle* GetFrontalTriangle(const OvScatteredPointNode* node) const;
    // The triangle on the side away from a vertex of the other one.
    OvScatteredPointTriangle* GetCounterTriangle(const OvScatteredPointNode* node) const;
    OvScatteredPointTriangle* GetCounterTriangle(const OvScatteredPointTriangle* triangle) const;
    OvScatteredPointNode* GetLeftTriangleSidePoint() const;
    OvScatteredPointNode* GetRightTriangleSidePoint() const;
    OvScatteredPointNode* GetCounterTriangleVertex(const OvScatteredPointNode* node) const;

    bool IsBoundary() const;
    bool IsValid() const;
    // Whether the node lies exactly on the edge's line in x-y (the segment's extent is not tested).
    bool IsPointOnTheEdgeXY(const OvScatteredPointNode* node) const;
    // Whether three distinct nodes lie exactly on one line in x-y.
    static bool IsPointOnSameLineXY(OvScatteredPointNode* a, OvScatteredPointNode* b, OvScatteredPointNode* c);

    double GetXYLen() const;
    double GetXZLen() const;
    double GetYZLen() const;
    double GetXYZLen() const;
    static double GetXYLen(const OvScatteredPointNode* a, const OvScatteredPointNode* b);
    static double GetXZLen(const OvScatteredPointNode* a, const OvScatteredPointNode* b);
    static double GetYZLen(const OvScatteredPointNode* a, const OvScatteredPointNode* b);
    static double GetXYZLen(const OvScatteredPointNode* a, const OvScatteredPointNode* b);

    // Deletes both triangles, unlists the edge at its nodes and deletes the edge.
    void RemoveMeFromGrid();

    qint64 id = 0;
    OvScatteredPointNode* point1 = nullptr;
    OvScatteredPointNode* point2 = nullptr;
    OvScatteredPointTriangle* leftTriangle = nullptr;
    OvScatteredPointTriangle* rightTriangle = nullptr;

private:
    OvScatteredPointNode* sidePoint(const OvScatteredPointTriangle* triangle) const;
    OvScatteredPointEdge* neighborEdge(const OvScatteredPointTriangle* triangle, bool fromFirst) const;
};
