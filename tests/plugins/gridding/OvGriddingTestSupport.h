#pragma once

#include "OvEstGridSearcherParam.h"
#include "OvEstimatorGrid.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

// Small builders shared by the gridding tests.
namespace OvGriddingTest {

inline OvEstimatorSamples samples(const std::vector<Ov3DPoint>& points)
{
    OvEstimatorSamples list;
    for (const Ov3DPoint& p : points)
        list.emplace_back(p);
    return list;
}

// n points uniform in [x0, x1] x [y0, y1] with z from the same generator.
inline std::vector<Ov3DPoint> randomPoints(size_t n, unsigned seed, double x0 = 0, double x1 = 100, double y0 = 0,
                                           double y1 = 100)
{
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> ux(x0, x1), uy(y0, y1), uz(-50, 50);
    std::vector<Ov3DPoint> points;
    for (size_t i = 0; i < n; ++i) {
        const double x = ux(gen), y = uy(gen);
        points.emplace_back(x, y, uz(gen));
    }
    return points;
}

// A grid over [x0, x1] x [y0, y1] with nx x ny nodes whose data limit covers the points.
template <class Param>
std::unique_ptr<Param> gridParam(double x0, double x1, double y0, double y1, quint64 nx, quint64 ny)
{
    auto p = std::make_unique<Param>();
    p->xMin = x0;
    p->xMax = x1;
    p->yMin = y0;
    p->yMax = y1;
    p->xNodeCount = nx;
    p->yNodeCount = ny;
    p->dataLimit.SetLimit(x0, y0, -1e30, x1, y1, 1e30);
    return p;
}

// Every sample taken: one sector, no caps, a radius far beyond everything.
template <class Param>
void useAllSamples(Param& p, quint64 n, double radius = 1e6)
{
    p.sectorCount = 1;
    p.maxEmptySectors = 1;
    p.maxDataAll = p.maxDataPerSector = p.minDataAll = n;
    p.radius1 = p.radius2 = radius;
}

} // namespace OvGriddingTest
