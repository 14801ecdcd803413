#pragma once

#include <QtGlobal>

#include <vector>

class OvSurface;

// The values and geometry of a surface copied for a tracer thread.
struct OvSurfaceSnapshot
{
    std::vector<double> values;
    quint32 columns = 0;
    quint32 rows = 0;
    double blank = 0.0;
    double xMin = 0.0;
    double yMin = 0.0;
    double dx = 0.0;
    double dy = 0.0;
    double valueMin = 0.0;
    double valueMax = 0.0;

    // False when the surface's geometry is not valid or it has fewer values than its
    // counts say. A value range that no valid node backs (an all-blank grid's) is taken
    // as it stands: the run finds out from the values.
    bool Take(OvSurface& surface);
};

// Whether some value lies tolerance or more away from blank.
bool OvContourHasValidNode(const double* values, size_t count, double blank, double tolerance);
