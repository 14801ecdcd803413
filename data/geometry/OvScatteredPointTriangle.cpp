/*
 * Builds triangles out of three edges and answers questions about their neighbours, containment,
 * circumcentre and angles. A triangle stores no vertices: they are derived from edge1 and edge2,
 * so those two must share a node. Construction registers the triangle with its edges and the
 * destructor clears those entries, and the edges' slots are what lead to the neighbouring
 * triangles. Containment and in-circle tests rest on exact signs, while centres and angles are
 * rounded.
 */
#include "OvScatteredPointTriangle.h"

#include "OvExactPredicates.h"
#include "OvNDPoint.h"
#include "OvScatteredPointEdge.h"
#include "OvScatteredPointNode.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace {
// Shared by every network of the process; plug-ins build networks in several threads at once.
std::atomic<qint64> g_lastTriangleID{0};

constexpr double kPi = 3.141592653589793;

bool isFinite(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y);
}

// Solves m * x = rhs by elimination with partial pivoting.
void solve3(double m[3][4], double x[3])
{
    // The row with the largest entry in the column moves up, which keeps every factor f within -1
    // to 1 and limits the growth of rounding errors. Column 3 is the right-hand side and must be
    // swapped along. The matrix is overwritten.
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 3; ++row) {
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col]))
                pivot = row;
        }
        for (int k = 0; k < 4; ++k)
            std::swap(m[col][k], m[pivot][k]);
        for (int row = col + 1; row < 3; ++row) {
            const double f = m[row][col] / m[col][col];
            for (int k = col; k < 4; ++k)
                m[row][k] -= f * m[col][k];
        }
    }
    // The last row has one unknown left, so x[2] comes first and each row above subtracts the
    // values already found.
    for (int row = 2; row >= 0; --row) {
        double s = m[row][3];
        for (int k = row + 1; k < 3; ++k)
            s -= m[row][k] * x[k];
        x[row] = s / m[row][row];
    }
}
} // namespace

// Frees the triangle's slot at each side so that no edge keeps a dangling pointer. The edges must
// still exist here, which is why RemoveMeFromGrid deletes triangles before the edge.
OvScatteredPointTriangle::~OvScatteredPointTriangle()
{
    for (OvScatteredPointEdge* e : {edge1, edge2, edge3}) {
        if (!e)
            continue;
        if (e->leftTriangle == this)
            e->leftTriangle = nullptr;
        else if (e->rightTriangle == this)
            e->rightTriangle = nullptr;
    }
}

OvScatteredPointTriangle*
OvScatteredPointTriangle::InstanceNewTriangle(OvScatteredPointEdge* a, OvScatteredPointEdge* b, OvScatteredPointEdge* c)
{
    // Only distinct, non-null edges are required; whether they close into a triangle is for
    // IsValid to tell.
    if (!a || !b || !c || a == b || b == c || a == c)
        return nullptr;
    auto* triangle = new OvScatteredPointTriangle;
    triangle->id = ++g_lastTriangleID;
    triangle->edge1 = a;
    triangle->edge2 = b;
    triangle->edge3 = c;
    a->AddTriangle(triangle);
    b->AddTriangle(triangle);
    c->AddTriangle(triangle);
    return triangle;
}

// Sides are numbered from 1. Any other number gives null, which GetAngle turns into an angle of 0.
OvScatteredPointEdge* OvScatteredPointTriangle::edgeAt(int i) const
{
    switch (i) {
    case 1:
        return edge1;
    case 2:
        return edge2;
    case 3:
        return edge3;
    default:
        return nullptr;
    }
}

// The first two vertices are the ends of edge1 in its own direction, so the winding of the
// vertices is not fixed and the geometric tests must accept both.
OvScatteredPointNode* OvScatteredPointTriangle::GetPoint1() const
{
    return edge1 ? edge1->point1 : nullptr;
}

OvScatteredPointNode* OvScatteredPointTriangle::GetPoint2() const
{
    return edge1 ? edge1->point2 : nullptr;
}

// Takes the end of edge2 that is not on edge1: with edge1 = A-B and edge2 = B-C the candidate B is
// on edge1, so C is returned.
OvScatteredPointNode* OvScatteredPointTriangle::GetPoint3() const
{
    if (!edge1 || !edge2)
        return nullptr;
    OvScatteredPointNode* candidate = edge2->point1;
    if (candidate == edge1->point1 || candidate == edge1->point2)
        return edge2->point2;
    return candidate;
}

// Fills the first free side; a repeated edge or a fourth one is ignored.
void OvScatteredPointTriangle::AddEdge(OvScatteredPointEdge* edge)
{
    if (!edge || FindEdge(edge))
        return;
    if (!edge1)
        edge1 = edge;
    else if (!edge2)
        edge2 = edge;
    else if (!edge3)
        edge3 = edge;
    else
        return;
    // Completes the link in the other direction. The edge's AddTriangle does not call back, so
    // there is no recursion.
    if (!edge->FindTriangle(this))
        edge->AddTriangle(this);
}

bool OvScatteredPointTriangle::FindEdge(OvScatteredPointEdge* edge) const
{
    return IsMyEdge(edge);
}

bool OvScatteredPointTriangle::IsMyEdge(const OvScatteredPointEdge* edge) const
{
    return edge && (edge == edge1 || edge == edge2 || edge == edge3);
}

bool OvScatteredPointTriangle::IsMyPoint(const OvScatteredPointNode* node) const
{
    return IsMyVertex(node);
}

// Two sides are enough, since the third one only joins ends that they already have.
bool OvScatteredPointTriangle::IsMyVertex(const OvScatteredPointNode* node) const
{
    return node && ((edge1 && edge1->IsMyVertex(node)) || (edge2 && edge2->IsMyVertex(node)));
}

// Sorting the addresses removes the effect of edge order and direction, so A, B, C equals C, A, B.
// Nodes are matched by identity, not by position.
bool OvScatteredPointTriangle::IsEqualToMe(const OvScatteredPointTriangle* triangle) const
{
    if (triangle == this)
        return true;
    if (!triangle)
        return false;
    OvScatteredPointNode* mine[3] = {GetPoint1(), GetPoint2(), GetPoint3()};
    OvScatteredPointNode* theirs[3] = {triangle->GetPoint1(), triangle->GetPoint2(), triangle->GetPoint3()};
    std::sort(mine, mine + 3);
    std::sort(theirs, theirs + 3);
    return std::equal(mine, mine + 3, theirs);
}

bool OvScatteredPointTriangle::IsEqualToMe(OvScatteredPointEdge* a, OvScatteredPointEdge* b,
                                           OvScatteredPointEdge* c) const
{
    // Without the distinctness test, one side passed three times would count as the whole
    // triangle.
    if (!a || !b || !c || a == b || b == c || a == c)
        return false;
    return IsMyEdge(a) && IsMyEdge(b) && IsMyEdge(c);
}

bool OvScatteredPointTriangle::IsValid() const
{
    OvScatteredPointNode* p1 = GetPoint1();
    OvScatteredPointNode* p2 = GetPoint2();
    OvScatteredPointNode* p3 = GetPoint3();
    if (!p1 || !p2 || !p3 || p1 == p2 || p2 == p3 || p1 == p3)
        return false;
    if (!edge1 || !edge2 || !edge3)
        return false;
    // Each end of edge1 must continue into another side: A-B, B-C, C-D fails because A is on
    // neither of the others.
    for (OvScatteredPointNode* end : {edge1->point1, edge1->point2}) {
        if (!edge2->IsMyVertex(end) && !edge3->IsMyVertex(end))
            return false;
    }
    // The other two sides must also meet: A-B, B-C, A-D passes the loop above but is refused here.
    return edge2->IsMyVertex(edge3->point1) || edge2->IsMyVertex(edge3->point2);
}

OvScatteredPointNode* OvScatteredPointTriangle::GetTriangleVertex(const OvScatteredPointEdge* edge) const
{
    if (!edge)
        return nullptr;
    // edge3 need not be searched: opposite edge1 the vertex is on edge2, opposite edge2 it is on
    // edge1, and opposite edge3 it is on both.
    for (const OvScatteredPointEdge* side : {edge1, edge2}) {
        if (!side || side == edge)
            continue;
        for (OvScatteredPointNode* end : {side->point1, side->point2}) {
            if (end && !edge->IsMyVertex(end))
                return end;
        }
    }
    return nullptr;
}

// Steps over the edge and takes the neighbour's opposite vertex. The result is null on the
// boundary or when this triangle is not registered at the edge.
OvScatteredPointNode* OvScatteredPointTriangle::GetCounterTriangleVertex(const OvScatteredPointEdge* edge) const
{
    if (!edge)
        return nullptr;
    const OvScatteredPointTriangle* other = edge->GetCounterTriangle(this);
    return other ? other->GetTriangleVertex(edge) : nullptr;
}

// Finds the side that does not touch the node, then asks that side for the triangle beyond it;
// null means the side is on the boundary.
OvScatteredPointTriangle* OvScatteredPointTriangle::GetCounterTriangle(const OvScatteredPointNode* node) const
{
    if (!IsMyVertex(node))
        return nullptr;
    for (const OvScatteredPointEdge* side : {edge1, edge2, edge3}) {
        if (side && !side->IsMyVertex(node))
            return side->GetCounterTriangle(node);
    }
    return nullptr;
}

// The remaining sides keep their order: edge2 yields edge1 and edge3. An edge that is not a side
// is handled like edge3, so the caller must know that it belongs here.
bool OvScatteredPointTriangle::GetOtherEdges(const OvScatteredPointEdge* edge, OvScatteredPointEdge*& other1,
                                             OvScatteredPointEdge*& other2) const
{
    if (edge == edge1) {
        other1 = edge2;
        other2 = edge3;
    } else {
        other1 = edge1;
        other2 = edge == edge2 ? edge3 : edge2;
    }
    return true;
}

// Returns the first side that does not touch the node, which is the opposite one only if the node
// is a vertex of this triangle.
OvScatteredPointEdge* OvScatteredPointTriangle::GetCounterEdge(const OvScatteredPointNode* node) const
{
    for (OvScatteredPointEdge* side : {edge1, edge2, edge3}) {
        if (side && !side->IsMyVertex(node))
            return side;
    }
    return nullptr;
}

OvScatteredPointTriangle::EPointRelation
OvScatteredPointTriangle::IsPointInMyPlaneAreaXY(const OvScatteredPointNode* node) const
{
    if (!node)
        return eNoPoint;
    const OvScatteredPointNode* a = GetPoint1();
    const OvScatteredPointNode* b = GetPoint2();
    const OvScatteredPointNode* c = GetPoint3();
    if (!a || !b || !c)
        return eOutside;
    const double px = node->GetX();
    const double py = node->GetY();
    if (!isFinite(px, py) || !isFinite(a->GetX(), a->GetY()) || !isFinite(b->GetX(), b->GetY()) ||
        !isFinite(c->GetX(), c->GetY()))
        return eOutside;
    // The signs of cross(P - A, B - A), cross(P - B, C - B) and cross(P - C, A - C).
    const int d1 = OvExactPredicates::Orient2D(px, py, b->GetX(), b->GetY(), a->GetX(), a->GetY());
    const int d2 = OvExactPredicates::Orient2D(px, py, c->GetX(), c->GetY(), b->GetX(), b->GetY());
    const int d3 = OvExactPredicates::Orient2D(px, py, a->GetX(), a->GetY(), c->GetX(), c->GetY());
    // Only agreement of the signs matters, not which sign it is, so both windings work.
    if (d1 != 0 && d1 == d2 && d2 == d3)
        return eInside;
    // A zero sign puts the point on the line of that side, and agreement of the other two puts it
    // between the ends. For A(0,0), B(4,0), C(0,4) and P(2,0) the cross products are 0, -8, -8,
    // hence side 12. At a vertex two signs are zero, which falls through to eOutside.
    if (d1 == 0 && d2 != 0 && d2 == d3)
        return eOnSide12;
    if (d2 == 0 && d3 != 0 && d3 == d1)
        return eOnSide23;
    if (d3 == 0 && d1 != 0 && d1 == d2)
        return eOnSide31;
    return eOutside;
}

OvScatteredPointTriangle::EPointRelation OvScatteredPointTriangle::IsPointInMyPlaneAreaXY(double x, double y,
                                                                                          double z) const
{
    // The temporary node has no edges, so its destructor takes nothing out of the network. z does
    // not affect the result.
    const OvScatteredPointNode node(OvNDPoint(x, y, z));
    return IsPointInMyPlaneAreaXY(&node);
}

// A result of 0 does not prove that the point is on the circle: missing vertices, collinear
// vertices and a non-finite point give 0 too.
int OvScatteredPointTriangle::InCircumCircleXY(double x, double y) const
{
    const OvScatteredPointNode* a = GetPoint1();
    const OvScatteredPointNode* b = GetPoint2();
    const OvScatteredPointNode* c = GetPoint3();
    if (!a || !b || !c || !isFinite(x, y))
        return 0;
    const int orientation =
        OvExactPredicates::Orient2D(a->GetX(), a->GetY(), b->GetX(), b->GetY(), c->GetX(), c->GetY());
    if (orientation == 0)
        return 0;
    // The in-circle sign flips with the winding of the vertices; multiplying by the orientation
    // cancels that, so the result does not depend on the direction of edge1.
    return orientation *
           OvExactPredicates::InCircle(a->GetX(), a->GetY(), b->GetX(), b->GetY(), c->GetX(), c->GetY(), x, y);
}

bool OvScatteredPointTriangle::IsPointInMySphere(const OvScatteredPointNode*) const
{
    return false;
}

bool OvScatteredPointTriangle::IsPointInMySphere(double, double, double) const
{
    return false;
}

bool OvScatteredPointTriangle::GetTriangleWeightCenterXY(OvNDPoint& centre, double& radiusSquared) const
{
    return GetTriangleWeightCenterXY(GetPoint1(), GetPoint2(), GetPoint3(), centre, radiusSquared);
}

bool OvScatteredPointTriangle::GetTriangleWeightCenterXY(const OvScatteredPointNode* a, const OvScatteredPointNode* b,
                                                         const OvScatteredPointNode* c, OvNDPoint& centre,
                                                         double& radiusSquared)
{
    if (!a || !b || !c)
        return false;
    // Relative to the first vertex: absolute squares of projected coordinates
    // (millions of metres) would cancel most of their digits.
    const double bx = b->GetX() - a->GetX();
    const double by = b->GetY() - a->GetY();
    const double cx = c->GetX() - a->GetX();
    const double cy = c->GetY() - a->GetY();
    const double dB = bx * bx + by * by;
    const double dC = cx * cx + cy * cy;
    // Solves for the point equally far from all three vertices, the circumcentre. With a(0,0),
    // b(4,0), c(0,2), dB is 16 and dC is 4, which gives ux = -32 / -16 = 2, uy = 16 / 16 = 1 and a
    // squared radius of 5. The denominators vanish for collinear nodes, so the caller must rule
    // those out. centre.z is not touched.
    const double ux = (dC * by - dB * cy) / (2.0 * cx * by - 2.0 * bx * cy);
    const double uy = (dC * bx - dB * cx) / (2.0 * cy * bx - 2.0 * cx * by);
    centre.x = a->GetX() + ux;
    centre.y = a->GetY() + uy;
    radiusSquared = uy * uy + ux * ux;
    return true;
}

bool OvScatteredPointTriangle::GetTriangleWeightCenter(OvNDPoint& centre, double& radiusSquared) const
{
    return GetTriangleWeightCenter(GetPoint1(), GetPoint2(), GetPoint3(), centre, radiusSquared);
}

bool OvScatteredPointTriangle::GetTriangleWeightCenter(const OvScatteredPointNode* a, const OvScatteredPointNode* b,
                                                       const OvScatteredPointNode* c, OvNDPoint& centre, double&)
{
    if (!a || !b || !c)
        return false;
    const double A[3] = {a->GetX(), a->GetY(), a->GetZ()};
    const double B[3] = {b->GetX(), b->GetY(), b->GetZ()};
    const double C[3] = {c->GetX(), c->GetY(), c->GetZ()};
    const double ab[3] = {A[0] - B[0], A[1] - B[1], A[2] - B[2]};
    const double ac[3] = {A[0] - C[0], A[1] - C[1], A[2] - C[2]};
    const double n[3] = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]};
    // A point x equally far from A and B satisfies ab.x = (A.A - B.B) / 2. With A at the origin
    // and B at (4,0,0) this reads -4x = -8, so x = 2, the midpoint.
    auto dot = [](const double* u, const double* v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
    // The triangle's plane and the two perpendicular bisector planes.
    double m[3][4] = {{n[0], n[1], n[2], dot(n, A)},
                      {ab[0], ab[1], ab[2], (dot(A, A) - dot(B, B)) * 0.5},
                      {ac[0], ac[1], ac[2], (dot(A, A) - dot(C, C)) * 0.5}};
    // The normal grows with the area and the other rows with length, so unscaled pivoting would
    // compare unlike sizes. Dividing a whole row by its largest entry leaves the solution
    // unchanged; an all-zero row is skipped to avoid dividing by zero.
    for (auto& row : m) {
        double largest = 0.0;
        for (double v : row)
            largest = std::max(largest, std::fabs(v));
        if (largest > 0.0) {
            for (double& v : row)
                v /= largest;
        }
    }
    double x[3];
    solve3(m, x);
    centre.x = x[0];
    centre.y = x[1];
    centre.z = x[2];
    return true;
}

// Gives the angle in radians between sides i and j at their common vertex, measured in space
// rather than in x-y. Equal numbers or incomplete sides give 0.
double OvScatteredPointTriangle::GetAngle(int i, int j) const
{
    if (i == j)
        return 0.0;
    const OvScatteredPointEdge* ei = edgeAt(i);
    const OvScatteredPointEdge* ej = edgeAt(j);
    if (!ei || !ej || !ei->point1 || !ei->point2 || !ej->point1 || !ej->point2)
        return 0.0;
    // v is the shared vertex, and u and w are the far ends. Both vectors must start at v, or the
    // supplementary angle would result.
    const OvScatteredPointNode* v = ej->IsMyVertex(ei->point1) ? ei->point1 : ei->point2;
    const OvScatteredPointNode* u = ei->GetCounterVertex(v);
    const OvScatteredPointNode* w = ej->point1 == v ? ej->point2 : ej->point1;
    const double ux = u->GetX() - v->GetX();
    const double uy = u->GetY() - v->GetY();
    const double uz = u->GetZ() - v->GetZ();
    const double wx = w->GetX() - v->GetX();
    const double wy = w->GetY() - v->GetY();
    const double wz = w->GetZ() - v->GetZ();
    // The dot product over the product of the lengths: vectors (1,0,0) and (1,1,0) give 1 /
    // sqrt(2), an angle of pi / 4.
    const double cosine =
        (ux * wx + uy * wy + uz * wz) / std::sqrt((ux * ux + uy * uy + uz * uz) * (wx * wx + wy * wy + wz * wz));
    // Rounding can push the cosine of a straight or zero angle just past 1.
    return std::acos(std::max(-1.0, std::min(1.0, cosine)));
}

bool OvScatteredPointTriangle::IsNarrowAcuteAngle(double limit) const
{
    const double a = GetAngle(1, 2);
    const double b = GetAngle(1, 3);
    // The third angle is pi - (a + b), so the last test catches it being below limit without
    // computing it. With limit 0.1, angles 1.5 and 1.6 add up to 3.1, above 3.0416, and the third
    // is about 0.04.
    return a < limit || a > kPi - limit || b < limit || b > kPi - limit || a + b > kPi - limit;
}
