#pragma once

#include "OvEstGridSearcherParam.h"
#include "OvEstimatorGrid.h"
#include "OvGridRowRunner.h"

#include <QPoint>
#include <QVector>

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

// Samples along lines of constant y across [x0, x0 + width] x [y0, y0 + height], as a survey
// takes them: lines evenly spaced from edge to edge, each with perLine samples, z from f.
template <class F>
std::vector<Ov3DPoint> surveyLines(int lines, int perLine, double x0, double y0, double width, double height, F f)
{
    std::vector<Ov3DPoint> points;
    for (int l = 0; l < lines; ++l) {
        const double y = y0 + height * l / (lines - 1);
        for (int i = 0; i < perLine; ++i) {
            const double x = x0 + width * i / (perLine - 1);
            points.emplace_back(x, y, f(x, y));
        }
    }
    return points;
}

// The search the Search page proposes for 100 samples or more: 4 sectors, at most 64 samples,
// at least 8, empty sectors never blanking a node, a radius over the whole extent.
template <class Param>
void proposedSearch(Param& p)
{
    p.sectorCount = 4;
    p.maxEmptySectors = 4;
    p.maxDataAll = p.maxDataPerSector = 64;
    p.minDataAll = 8;
    p.radius1 = p.radius2 = 1.2 * std::hypot(p.xMax - p.xMin, p.yMax - p.yMin);
}

// The grid of a run on every core: est given the parameter and the samples, then every node of
// the parameter's grid estimated into grid. False when the grid cannot be made or the run failed.
inline bool runGrid(OvEstimatorGrid& est, std::unique_ptr<OvEstimatorGridParam> p, const OvEstimatorSamples& list,
                    OvTDataMatrix2D<double>& grid)
{
    const quint32 cols = quint32(p->xNodeCount), rows = quint32(p->yNodeCount);
    est.SetParameter(std::move(p));
    est.SetSampleList(&list);
    OvGridRowRunner runner;
    return grid.Create(cols, rows) && runner.Run(est, *est.GetParameter(), grid) == OvGridRowRunner::Outcome::eDone;
}

// The nodes of the last run left blank because their samples could not give the fit a value there:
// off the lines of their samples, or beyond their reach.
inline quint64 undeterminedNodes(const OvEstimatorGrid& est)
{
    return est.BlankNodes(BlankNode::eOnLines) + est.BlankNodes(BlankNode::eBeyondReach);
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

// A grid of nodes 100 m apart from (500000, 4100000) whose few valid nodes lie on a polynomial of
// the order, the others blank.
struct SparseGrid
{
    const char* name;
    int order;
    int cols;
    int rows;
    // The nodes that hold values, as column, row pairs.
    QVector<QPoint> valid;

    static constexpr double x0 = 500000, y0 = 4100000, step = 100;

    // The polynomial, in kilometres from the grid's origin.
    double value(double x, double y) const
    {
        const double u = (x - x0) / 1000, v = (y - y0) / 1000;
        return 1200 + 40 * u - 25 * v + 8 * u * v - 6 * u * u + (order >= 3 ? 1.5 * u * u * v - 0.8 * v * v * v : 0.0);
    }
    // Node (c, r): the polynomial where it is valid, blank elsewhere.
    double cell(int c, int r, double blank) const
    {
        return valid.contains(QPoint(c, r)) ? value(x0 + c * step, y0 + r * step) : blank;
    }
};

// The sparse grids of the local fit's tests: a cubic's 30 x 30 grid with 12 valid nodes, a
// quadratic's 5 x 4 grid with 5 blank ones.
inline std::vector<SparseGrid> sparseGrids()
{
    QVector<QPoint> fifteen;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            if ((c + 2 * r) % 4 != 1)
                fifteen << QPoint(c, r);
    return {{"30 x 30, 12 valid, cubic", 3, 30, 30,
             {{2, 3}, {7, 25}, {11, 14}, {15, 2}, {18, 27}, {21, 9}, {24, 20}, {27, 5}, {5, 11}, {13, 22}, {26, 28}, {9, 6}}},
            {"5 x 4, 5 blank, quadratic", 2, 5, 4, fifteen}};
}

} // namespace OvGriddingTest
