#pragma once

#include "OvEstimatorGrid.h"
#include "OvTDataMatrix2D.h"

class Ov3DTriangle;
class OvSurface;

// Triangulation with linear interpolation: the edge-length filter, the handing over of
// the triangulation, and an anisotropy under which the triangulation is made (distances
// across the angle stretched by 1 / ratio; the planes are those of the samples).
class OvEstLinearTriangulationParam : public OvEstimatorGridParam
{
public:
    OvEstLinearTriangulationParam();
    OvEstLinearTriangulationParam(const OvEstLinearTriangulationParam& other);
    ~OvEstLinearTriangulationParam() override;

    bool IsValid() const override;
    std::unique_ptr<OvEstimatorGridParam> Clone() const override;

    double anisotropyRatio = 1.0;
    double anisotropyAngle = 0.0;
    bool edgeLengthLimitOn = false;
    double edgeLengthLimit = -1.0;
    bool xyzEdgeLength = false;
    bool createDelaunayObject = true;
    QString delaunayObjectName;
};

// Writes the plane of each triangle into the grid nodes it covers. Not asked node by
// node: the triangulation thread hands it every triangle.
class OvEstLinearTriangulation : public OvEstimatorGrid
{
public:
    OvEstLinearTriangulation();
    ~OvEstLinearTriangulation() override;
    std::unique_ptr<OvEstimatorGrid> Clone() const override;

    // The grid the triangles are written into: the parameter's output grid.
    void SetSurface(OvSurface* surface);
    OvSurface* GetSurface() const { return m_surface; }

    // Writes the triangle's plane into the covered nodes of matrix (the parameter's
    // columns x rows); a triangle reaching past the grid is clipped to it. False when the
    // triangle lies wholly outside the grid or is degenerate in plan; true otherwise,
    // also when a too long edge skips it.
    bool InterpolateTriangle(const Ov3DTriangle& triangle, OvTDataMatrix2D<double>& matrix) const;
    bool InterpolateTriangle(const Ov3DPoint& p0, const Ov3DPoint& p1, const Ov3DPoint& p2,
                             OvTDataMatrix2D<double>& matrix) const;

protected:
    OvEstLinearTriangulation(const OvEstLinearTriangulation& other);
    // Values come only through InterpolateTriangle.
    double EstimateNode(double x, double y) override;

private:
    OvSurface* m_surface = nullptr;
};

// Inclusive: points on an edge or a vertex are inside, whatever the triangle's orientation.
bool PointInTriangle(double px, double py, double x1, double y1, double x2, double y2, double x3, double y3);
