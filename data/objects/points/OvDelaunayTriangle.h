#pragma once

#include "Ov3DObject.h"
#include "Ov3DPoint.h"
#include "Ov3DTriangle.h"
#include "Ov3DVertex.h"

#include <list>
#include <vector>

// A set of scattered points with their Delaunay triangulation, computed on first
// demand. Only the points are stored; the triangles are rebuilt after loading.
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

    Ov3DVertexSet* GetTriangleVertices() { return &m_vertices; }
    // Triangulates once, on the first call after the points changed.
    Ov3DTriangleSet* GetTriangles();

    bool Serialize(OrveArchive& ar) override;

protected:
    OvDataObjectInfo* createObjectInfo() override;

private:
    template <class Container>
    void setPoints(const Container& points);
    // Inserts points into the vertex set in one ordered pass.
    void insertVertices(std::vector<Ov3DPoint>& points);

    Ov3DVertexSet m_vertices;
    Ov3DTriangleSet m_triangles;
    bool m_bTriangulated = false;
};
