#pragma once

#include "Ov3DEdge.h"
#include "Ov3DTriangle.h"
#include "Ov3DVertex.h"

// The Delaunay triangulation in x-y of a vertex set.
//
// The result covers the convex hull of the vertices without gaps or overlaps, every
// vertex with finite x and y is a corner of it, and no vertex lies strictly inside
// the circumcircle of a triangle. Every orientation and in-circle sign is exact, so
// lattices, collinear runs and near-duplicates triangulate soundly.
// Vertices are inserted in a spatially sorted, randomised order with walking point
// location: O(n log n) expected time.
class OvDelaunayTracer
{
public:
    // Adds the triangles of vertices to output, which is not cleared first. In each
    // triangle the vertices follow the set's order (vertex 2 comes last); its vertex
    // pointers point into vertices. Fewer than three vertices, or vertices all on one
    // line, give no triangle. False, with output unchanged, when the set is too large
    // to index or memory runs out.
    bool Triangulate(const Ov3DVertexSet& vertices, Ov3DTriangleSet& output) const;

    // Inserts the distinct normalised edges of the triangles into edges, which is not cleared first.
    void TrianglesToEdges(const Ov3DTriangleSet& triangles, Ov3DEdgeSet& edges) const;

protected:
    void HandleEdge(const Ov3DVertex* p0, const Ov3DVertex* p1, Ov3DEdgeSet& edges) const;
};
