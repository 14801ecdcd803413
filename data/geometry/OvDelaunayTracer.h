#pragma once

#include "Ov3DEdge.h"
#include "Ov3DPoint.h"
#include "Ov3DTriangle.h"
#include "Ov3DVertex.h"

#include <QtGlobal>

#include <vector>

// A triangle of the flat interface: three indices into the caller's points,
// counter-clockwise in x-y, the smallest index first.
struct OvIndexTriangle
{
    quint32 v[3];
};

// The Delaunay triangulation in x-y of a point set.
//
// The result covers the convex hull of the points without gaps or overlaps, every
// point with finite x and y is a corner of it, and no point lies strictly inside
// the circumcircle of a triangle. Every orientation and in-circle sign is exact, so
// lattices, collinear runs and near-duplicates triangulate soundly.
// Points are inserted in a spatially sorted, randomised order with walking point
// location: O(n log n) expected time. The work runs on flat arrays; the vertex and
// triangle sets are built only for the callers that ask for them.
class OvDelaunayTracer
{
public:
    // Replaces triangles by the triangulation of points. Points that repeat an x-y
    // position exactly are one corner, the first of them; points without finite x
    // and y are left out. Fewer than three distinct points, or points all on one
    // line, give no triangle. False, with triangles unchanged, when the set is too
    // large to index or memory runs out.
    bool Triangulate(const std::vector<Ov3DPoint>& points, std::vector<OvIndexTriangle>& triangles) const;

    // Adds the triangles of vertices to output, which is not cleared first. In each
    // triangle the vertices follow the set's order (vertex 2 comes last); its vertex
    // pointers point into vertices. Otherwise as the flat form.
    bool Triangulate(const Ov3DVertexSet& vertices, Ov3DTriangleSet& output) const;

    // Adds flat triangles to output as set triangles, ordered by circumcentre:
    // corner i is the vertex of index i, and corners are in vertex order (a set's
    // elements in its order). False, with output unchanged, when memory runs out.
    bool ToTriangleSet(const std::vector<const Ov3DVertex*>& corners, const std::vector<OvIndexTriangle>& triangles,
                       Ov3DTriangleSet& output) const;

    // Inserts the distinct normalised edges of the triangles into edges, which is not cleared first.
    void TrianglesToEdges(const Ov3DTriangleSet& triangles, Ov3DEdgeSet& edges) const;

protected:
    void HandleEdge(const Ov3DVertex* p0, const Ov3DVertex* p1, Ov3DEdgeSet& edges) const;
};
