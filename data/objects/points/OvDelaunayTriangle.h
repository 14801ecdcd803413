#pragma once

#include "Ov3DObject.h"
#include "Ov3DPoint.h"
#include "Ov3DTriangle.h"
#include "Ov3DVertex.h"
#include "OvDelaunayTracer.h"

#include <list>
#include <vector>

// A set of scattered points with their Delaunay triangulation, computed on first
// demand. Only the points are stored; the triangles are rebuilt after loading.
// The points and the triangulation live in flat arrays; the vertex and triangle
// sets are built from them only when a caller asks for them.
class OvDelaunayTriangle : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvDelaunayTriangle)

public:
    OvDelaunayTriangle();
    ~OvDelaunayTriangle() override;
    // The name and a copy of the points; the triangles are rebuilt on demand.
    OvDelaunayTriangle& operator=(const OvDelaunayTriangle& other);

    // Replaces the points (one vertex per x-y position, the first keeps its z) and
    // widens the info's extent and value range to cover them. Points without finite
    // x and y cannot be placed and are left out.
    void SetScatteredPoint(const std::vector<Ov3DPoint>& points);
    void SetScatteredPoint(const std::list<Ov3DPoint>& points);

    // The distinct points in vertex order: the elements of the vertex set.
    const std::vector<Ov3DPoint>& GetPoints() const { return m_points; }
    // The triangles as index triples into GetPoints; triangulates once, on the
    // first call after the points changed.
    const std::vector<OvIndexTriangle>& GetIndexTriangles();

    // The points as a vertex set, built on the first call after the points changed.
    Ov3DVertexSet* GetTriangleVertices();
    // The triangles as a set whose vertex pointers point into GetTriangleVertices,
    // built on the first call after the points changed.
    Ov3DTriangleSet* GetTriangles();

    bool Serialize(OrveArchive& ar) override;

protected:
    OvDataObjectInfo* createObjectInfo() override;

private:
    template <class Container>
    void setPoints(const Container& points);
    // Keeps the placeable points, one per position under the vertex order, in that order.
    void replacePoints(std::vector<Ov3DPoint> points);
    void reportMemoryFailure();

    std::vector<Ov3DPoint> m_points;
    std::vector<OvIndexTriangle> m_indexTriangles;
    bool m_bTriangulated = false;
    // Declared in this order so that the triangles go before the vertices they point into.
    Ov3DVertexSet m_vertices;
    Ov3DTriangleSet m_triangles;
};
