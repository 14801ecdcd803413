#pragma once

#include "Ov3DPolyline.h"
#include "OvTDataMatrix2D.h"

class OvSurfaceInfo;

// Drapes a polyline over a surface: each vertex gets the surface's z at its x, y,
// interpolated bilinearly between the four nodes of its cell. A vertex outside the
// grid, or whose cell has a blank node that weighs on it, keeps its own z.
class OvPolylineDrape
{
public:
    // values are the surface's nodes, row 0 at the least y; false, and nothing changed,
    // when they do not match the info's counts. draped counts the vertices that took a
    // surface z.
    static bool Drape(const Ov3DPolyline& source, const OvSurfaceInfo& info, const OvTDataMatrix2D<double>& values,
                      Ov3DPolyline& result, qint64& draped);
    // The surface's z at (x, y); false outside the grid or over a blank node.
    static bool ValueAt(const OvSurfaceInfo& info, const OvTDataMatrix2D<double>& values, double x, double y,
                        double& z);
};
