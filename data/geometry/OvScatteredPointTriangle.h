#pragma once

#include <QtGlobal>

class OvNDPoint;
class OvScatteredPointEdge;
class OvScatteredPointNode;

// A face of a triangulated network: three edges. Its vertices are the ends of
// edge 1 (points 1 and 2) and the end of edge 2 that is not on edge 1 (point 3).
class OvScatteredPointTriangle
{
public:
    // Where a point lies against the triangle in x-y.
    enum EPointRelation {
        eNoPoint = 0,
        eInside = 1,
        eOutside = 2, // also on a vertex, or undecided
        eOnSide12 = 3,
        eOnSide23 = 4,
        eOnSide31 = 5
    };

    OvScatteredPointTriangle() = default;
    OvScatteredPointTriangle(const OvScatteredPointTriangle&) = default;
    OvScatteredPointTriangle& operator=(const OvScatteredPointTriangle&) = default;
    // Unregisters the triangle from its edges.
    virtual ~OvScatteredPointTriangle();

    // A new triangle with the next id, registered with each edge; null for a null or repeated edge.
    static OvScatteredPointTriangle* InstanceNewTriangle(OvScatteredPointEdge* a, OvScatteredPointEdge* b,
                                                         OvScatteredPointEdge* c);

    OvScatteredPointEdge* GetEdge1() const { return edge1; }
    OvScatteredPointEdge* GetEdge2() const { return edge2; }
    OvScatteredPointEdge* GetEdge3() const { return edge3; }
    OvScatteredPointNode* GetPoint1() const;
    OvScatteredPointNode* GetPoint2() const;
    OvScatteredPointNode* GetPoint3() const;

    void AddEdge(OvScatteredPointEdge* edge);
    bool FindEdge(OvScatteredPointEdge* edge) const;
    bool IsMyEdge(const OvScatteredPointEdge* edge) const;
    bool IsMyPoint(const OvScatteredPointNode* node) const;
    bool IsMyVertex(const OvScatteredPointNode* node) const;
    bool IsEqualToMe(const OvScatteredPointTriangle* triangle) const;
    bool IsEqualToMe(OvScatteredPointEdge* a, OvScatteredPointEdge* b, OvScatteredPointEdge* c) const;
    bool IsValid() const;

    OvScatteredPointNode* GetTriangleVertex(const OvScatteredPointEdge* edge) const;
    OvScatteredPointNode* GetCounterTriangleVertex(const OvScatteredPointEdge* edge) const;
    // The neighbour across the side opposite the node.
    OvScatteredPointTriangle* GetCounterTriangle(const OvScatteredPointNode* node) const;
    bool GetOtherEdges(const OvScatteredPointEdge* edge, OvScatteredPointEdge*& other1,
                       OvScatteredPointEdge*& other2) const;
    OvScatteredPointEdge* GetCounterEdge(const OvScatteredPointNode* node) const;

    // Decided on the exact sign of each side's orientation, so a point on a side is
    // reported on it however the coordinates round.
    EPointRelation IsPointInMyPlaneAreaXY(const OvScatteredPointNode* node) const;
    EPointRelation IsPointInMyPlaneAreaXY(double x, double y, double z) const;
    // Exact test of a point against the circumcircle in x-y: +1 strictly inside,
    // 0 on it, -1 outside; 0 for a triangle whose vertices lie on one line.
    int InCircumCircleXY(double x, double y) const;
    bool IsPointInMySphere(const OvScatteredPointNode* node) const;
    bool IsPointInMySphere(double x, double y, double z) const;

    // Circumcentre in x-y (z and values of centre untouched) and the squared radius.
    bool GetTriangleWeightCenterXY(OvNDPoint& centre, double& radiusSquared) const;
    static bool GetTriangleWeightCenterXY(const OvScatteredPointNode* a, const OvScatteredPointNode* b,
                                          const OvScatteredPointNode* c, OvNDPoint& centre, double& radiusSquared);
    // Circumcentre in space; the double argument is not written.
    bool GetTriangleWeightCenter(OvNDPoint& centre, double& radiusSquared) const;
    static bool GetTriangleWeightCenter(const OvScatteredPointNode* a, const OvScatteredPointNode* b,
                                        const OvScatteredPointNode* c, OvNDPoint& centre, double& radiusSquared);

    // Angle in radians at the common vertex of edge i and edge j (1 to 3).
    double GetAngle(int i, int j) const;
    // Whether an angle is below limit (or above pi - limit).
    bool IsNarrowAcuteAngle(double limit) const;

    qint64 id = 0;
    OvScatteredPointEdge* edge1 = nullptr;
    OvScatteredPointEdge* edge2 = nullptr;
    OvScatteredPointEdge* edge3 = nullptr;

private:
    OvScatteredPointEdge* edgeAt(int i) const;
};
