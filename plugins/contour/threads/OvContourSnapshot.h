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

    // False when the surface has no valid info or fewer values than its counts say.
    bool Take(OvSurface& surface);
};
