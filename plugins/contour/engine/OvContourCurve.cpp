#include "OvContourCurve.h"

#include "OvContourBoundaryTracer.h"
#include "OvContourGridData.h"
#include "OvTDataMatrix2D.h"

#include <algorithm>
#include <cmath>
#include <new>

bool OvContourCurve::crossing(int i, int j, int kind, double& t) const
{
    const OvContourGridData& d = *m_data;
    if (i < d.i0 || i > d.i1 || j < d.j0 || j > d.j1)
        return false;
    if (kind == 0 ? i + 1 > d.i1 : j + 1 > d.j1)
        return false;
    if (used(kind, i, j))
        return false;
    const double z0 = d.At(i, j);
    const double z1 = kind == 0 ? d.At(i + 1, j) : d.At(i, j + 1);
    if (!((z0 < level && level < z1) || (z1 < level && level < z0)))
        return false;
    if (std::fabs(blank - z0) < 1e-6 || std::fabs(blank - z1) < 1e-6)
        return false;
    t = (level - z0) / (z1 - z0);
    return true;
}

void OvContourCurve::takeCrossing(OvCurveDrawArray& curve, const OvContourEdge& edge)
{
    double t = 0;
    crossing(edge.i, edge.j, edge.kind, t);
    curve.points.push_back(edge.kind == 0 ? OvContourIndexPoint{edge.i + t, double(edge.j)}
                                          : OvContourIndexPoint{double(edge.i), edge.j + t});
    markUsed(edge.kind, edge.i, edge.j);
}

void OvContourCurve::ClearCurves()
{
    boundaryCurves.clear();
    closedCurves.clear();
    otherCurves.clear();
}

bool OvContourCurve::Trace()
{
    if (!m_data || !m_data->nodes || m_data->NI < 1 || m_data->NJ < 1)
        return true;
    m_ni = m_data->NI;
    const quint64 words = (quint64(m_data->NI) * quint64(m_data->NJ) + 63) / 64;
    bool failed = false;
    for (auto& bits : m_used) {
        bits = OvAllocateMatrixCells<uint64_t>(words);
        if (!bits) {
            OvReportContourMemoryLack();
            failed = true;
        } else {
            std::fill(bits.get(), bits.get() + words, 0);
        }
    }
    if (!failed) {
        traceOpenCurves();
        traceClosedCurves();
    }
    m_used[0].reset();
    m_used[1].reset();
    return !failed;
}

OvContourEdge OvContourCurve::followCurve(OvCurveDrawArray& curve, OvContourEdge current, EDirection direction)
{
    struct Candidate
    {
        OvContourEdge edge;
        EDirection direction;
    };
    for (;;) {
        const int i = current.i, j = current.j;
        Candidate c[3];
        switch (direction) {
        case ePlusJ:
            c[0] = {{i, j, 1}, eMinusI};
            c[1] = {{i + 1, j, 1}, ePlusI};
            c[2] = {{i, j + 1, 0}, ePlusJ};
            break;
        case eMinusJ:
            c[0] = {{i, j - 1, 1}, eMinusI};
            c[1] = {{i + 1, j - 1, 1}, ePlusI};
            c[2] = {{i, j - 1, 0}, eMinusJ};
            break;
        case ePlusI:
            c[0] = {{i, j, 0}, eMinusJ};
            c[1] = {{i, j + 1, 0}, ePlusJ};
            c[2] = {{i + 1, j, 1}, ePlusI};
            break;
        case eMinusI:
            c[0] = {{i - 1, j, 0}, eMinusJ};
            c[1] = {{i - 1, j + 1, 0}, ePlusJ};
            c[2] = {{i - 1, j, 1}, eMinusI};
            break;
        }
        int k = 0;
        while (k < 3 && !crossing(c[k].edge.i, c[k].edge.j, c[k].edge.kind))
            ++k;
        if (k == 3)
            return current;
        takeCrossing(curve, c[k].edge);
        current = c[k].edge;
        direction = c[k].direction;
    }
}

void OvContourCurve::traceOpenCurves()
{
    if (!boundarySet)
        return;
    for (const OvContourBoundaryRing& ring : boundarySet->rings) {
        const auto& nodes = ring.nodes;
        for (size_t k = 0; k + 1 < nodes.size(); ++k) {
            const OvContourBoundaryNode& p = nodes[k];
            const OvContourBoundaryNode& q = nodes[k + 1];
            if (std::fabs(p.i - q.i) < 1e-6) {
                const OvContourBoundaryNode& m = q.j > p.j ? p : q;
                const int a = int(std::trunc(m.i)), b = int(std::trunc(m.j));
                if (!crossing(a, b, 1))
                    continue;
                if (crossing(a - 1, b, 1) || crossing(a - 1, b, 0) || crossing(a - 1, b + 1, 0))
                    traceOpenCurve({a, b, 1}, eMinusI, false);
                else
                    traceOpenCurve({a, b, 1}, ePlusI,
                                   !(crossing(a + 1, b, 1) || crossing(a, b, 0) || crossing(a, b + 1, 0)));
            } else if (std::fabs(p.j - q.j) < 1e-6) {
                const OvContourBoundaryNode& m = q.i > p.i ? p : q;
                const int a = int(std::trunc(m.i)), b = int(std::trunc(m.j));
                if (!crossing(a, b, 0))
                    continue;
                if (crossing(a, b - 1, 0) || crossing(a, b - 1, 1) || crossing(a + 1, b - 1, 1))
                    traceOpenCurve({a, b, 0}, eMinusJ, false);
                else
                    traceOpenCurve({a, b, 0}, ePlusJ,
                                   !(crossing(a, b + 1, 0) || crossing(a, b, 1) || crossing(a + 1, b, 1)));
            }
        }
    }
}

void OvContourCurve::traceOpenCurve(const OvContourEdge& start, EDirection direction, bool drop)
{
    OvCurveDrawArray curve;
    curve.level = level;
    takeCrossing(curve, start);
    const OvContourEdge last = followCurve(curve, start, direction);
    if (drop)
        return;
    if (endsOnBoundary(last)) {
        boundaryCurves.push_back(std::move(curve));
        return;
    }
    if (curve.points.size() >= 3)
        closeIfAdjacent(curve);
    otherCurves.push_back(std::move(curve));
}

bool OvContourCurve::endsOnBoundary(const OvContourEdge& edge) const
{
    if (!boundarySet)
        return false;
    auto oriented = [&edge](const OvContourBoundaryNode& a, const OvContourBoundaryNode& b) {
        const bool alongJ = std::fabs(a.i - b.i) <= 1e-6;
        return edge.kind == 1 ? alongJ : !alongJ;
    };
    const auto range = boundarySet->NodesAt(edge.i, edge.j);
    for (auto ref = range.first; ref != range.second; ++ref) {
        const OvContourBoundaryRing& ring = boundarySet->rings[size_t(ref->ring)];
        const size_t k = size_t(ref->node);
        const OvContourBoundaryNode& s = ring.nodes[k];
        const OvContourBoundaryNode& n = ring.Next(k);
        const OvContourBoundaryNode& p = ring.Previous(k);
        if (oriented(s, n) && n.i >= edge.i && n.j >= edge.j)
            return true;
        if (oriented(p, s))
            return true;
    }
    return false;
}

void OvContourCurve::traceClosedCurves()
{
    const OvContourGridData& d = *m_data;
    if (d.i1 - d.i0 < 2 || d.j1 - d.j0 < 2)
        return;
    for (int j = d.j0 + 1; j <= d.j1 - 1; ++j) {
        const double* row = d.nodes.get() + size_t(j) * size_t(d.NI);
        for (int i = d.i0; i <= d.i1 - 1; ++i) {
            // Runs of edges the level does not cut are passed over whole.
            if (i % OvContourGridData::kRunLength == 0 && !d.RunMayCross(i / OvContourGridData::kRunLength, j, level)) {
                i += OvContourGridData::kRunLength - 1;
                continue;
            }
            const double z0 = row[i], z1 = row[i + 1];
            // Most edges are not crossed: the cheap test first.
            if (!((z0 < level && level < z1) || (z1 < level && level < z0)))
                continue;
            if (!crossing(i, j, 0))
                continue;
            OvCurveDrawArray curve;
            curve.level = level;
            takeCrossing(curve, {i, j, 0});
            followCurve(curve, {i, j, 0}, ePlusJ);
            if (curve.points.size() >= 3)
                closeIfAdjacent(curve);
            closedCurves.push_back(std::move(curve));
        }
    }
}

void OvContourCurve::closeIfAdjacent(OvCurveDrawArray& curve)
{
    struct Key
    {
        long long i, j;
        int o;
    };
    auto key = [](const OvContourIndexPoint& p) {
        const double ti = std::trunc(p.x), tj = std::trunc(p.y);
        return Key{(long long)ti, (long long)tj, std::fabs(p.y - tj) < 1e-6 ? 1 : 0};
    };
    const Key a = key(curve.points.back()), b = key(curve.points.front());
    const long long di = std::llabs(a.i - b.i), dj = std::llabs(a.j - b.j);
    if ((di <= 1 && dj == 0) || (di == 0 && dj <= 1) || (di == 1 && dj == 1 && a.o != b.o))
        curve.points.push_back(curve.points.front());
}
