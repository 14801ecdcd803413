/*
 * Traces the contour lines of one level by stepping from cell to cell and interpolating a point on
 * each cell edge the level crosses. `Trace` runs the open curves first and the closed ones second;
 * both pick a start edge and hand it to `followCurve`, which extends the curve until no way on is
 * left. The set of used crossings is shared by all these steps and keeps an edge from being taken
 * twice. The order matters: the closed scan would otherwise start in the middle of an open curve
 * and follow just one half of it.
 */
#include "OvContourCurve.h"

#include "OvContourBoundaryTracer.h"
#include "OvContourGridData.h"

#include <algorithm>
#include <cmath>
#include <new>

// Linear probing over a power-of-two table. The size check comes first, so there is a free slot to
// end the probe, and the first insertion allocates the table. With 1024 slots, the 513th key makes
// it grow.
void OvContourUsedCrossings::Insert(uint64_t key)
{
    // At most half full, so that a probe ends soon.
    if (2 * (m_count + 1) > m_slots.size())
        grow();
    size_t k = hash(key);
    while (m_slots[k] != 0) {
        if (m_slots[k] == key + 1)
            return;
        k = (k + 1) & m_mask;
    }
    // Stored as key + 1, since key 0 is a real edge and 0 marks a free slot.
    m_slots[k] = key + 1;
    ++m_count;
}

void OvContourUsedCrossings::Clear()
{
    // An unused table is not wiped, which spares levels without crossings the cost of a large one.
    if (m_count > 0)
        std::fill(m_slots.begin(), m_slots.end(), 0);
    m_count = 0;
}

void OvContourUsedCrossings::grow()
{
    std::vector<uint64_t> old;
    old.swap(m_slots);
    const size_t size = std::max<size_t>(1024, old.size() * 2);
    m_slots.assign(size, 0);
    m_mask = size - 1;
    // Leaves 64 minus log2(size), so that `hash` keeps just the top bits of its product: 1024
    // slots give a shift of 54 and indices 0 to 1023.
    m_shift = 64;
    for (size_t s = size; s > 1; s >>= 1)
        --m_shift;
    m_count = 0;
    // Slots depend on the size, so each key is hashed anew. The new table is large enough that
    // these insertions do not grow it again.
    for (uint64_t slot : old) {
        if (slot != 0)
            Insert(slot - 1);
    }
}

// The object must not be touched after this call.
void OvContourCurve::Release()
{
    ClearCurves();
    delete this;
}

void OvContourCurve::ClearCurves()
{
    boundaryCurves.clear();
    closedCurves.clear();
    otherCurves.clear();
}

// Sets t on success alone. The window test must come first, as it guards the node reads.
bool OvContourCurve::crossing(int i, int j, int kind, double& t) const
{
    const OvContourGridData& d = *m_data;
    if (i < d.i0 || j < d.j0 || (kind == 0 ? (i + 1 > d.i1 || j > d.j1) : (i > d.i1 || j + 1 > d.j1)))
        return false;
    const double z0 = d.At(i, j);
    const double z1 = kind == 0 ? d.At(i + 1, j) : d.At(i, j + 1);
    // Strict on both sides: a node equal to the level gives no crossing, and z1 - z0 below cannot
    // be zero.
    if (!((z0 < level && level < z1) || (z1 < level && level < z0)))
        return false;
    if (std::fabs(blank - z0) < OvContourGridData::kBlankTolerance ||
        std::fabs(blank - z1) < OvContourGridData::kBlankTolerance)
        return false;
    if (used(i, j, kind))
        return false;
    // Linear interpolation: z0 = 2, z1 = 6 and level 3 give t = 0.25, which on i-edge (4, 7) is
    // the point (4.25, 7).
    t = (level - z0) / (z1 - z0);
    return true;
}

// The edge must have passed `crossing` and still be unused. The key is inserted last, because a
// used edge would yield no t.
void OvContourCurve::takeCrossing(OvCurveDrawArray& curve, const OvContourEdge& edge)
{
    double t = 0;
    crossing(edge.i, edge.j, edge.kind, t);
    curve.points.push_back(edge.kind == 0 ? OvContourIndexPoint{edge.i + t, double(edge.j)}
                                          : OvContourIndexPoint{double(edge.i), edge.j + t});
    m_used->Insert(key(edge.i, edge.j, edge.kind));
}

// Missing or empty data counts as success with no curves. False means memory ran out, and then the
// lists are emptied, including curves from earlier calls.
bool OvContourCurve::Trace()
{
    if (!m_data || !m_data->Values() || m_data->NI < 1 || m_data->NJ < 1)
        return true;
    m_ni = m_data->NI;
    OvContourUsedCrossings own;
    m_used = m_shared ? m_shared : &own;
    bool ok = true;
    try {
        m_used->Clear();
        traceOpenCurves();
        traceClosedCurves();
    } catch (const std::bad_alloc&) {
        ClearCurves();
        OvReportContourMemoryLack();
        ok = false;
    }
    // Runs after a failure as well, so a shared set is handed back empty. The pointer is reset
    // because `own` ends with this call.
    m_used->Clear();
    m_used = nullptr;
    return ok;
}

// The direction tells which of the two cells beside the current edge is entered. Each step uses up
// a crossing, so the loop ends, for a closed curve when it finds its start edge already used.
OvContourEdge OvContourCurve::followCurve(OvCurveDrawArray& curve, OvContourEdge current, EDirection direction,
                                          bool& border)
{
    struct Candidate
    {
        OvContourEdge edge;
        EDirection direction;
    };
    const OvContourGridData& d = *m_data;
    for (;;) {
        const int i = current.i, j = current.j;
        // The three other edges of the entered cell, the two sides before the opposite one. From
        // i-edge (4, 7) going up, these are j-edges (4, 7) and (5, 7), then i-edge (4, 8). Where
        // all four edges are crossed, this order decides the pairing and leaves the other two for
        // another curve.
        Candidate c[3];
        int ci = i, cj = j;
        switch (direction) {
        case ePlusJ:
            c[0] = {{i, j, 1}, eMinusI};
            c[1] = {{i + 1, j, 1}, ePlusI};
            c[2] = {{i, j + 1, 0}, ePlusJ};
            break;
        case eMinusJ:
            cj = j - 1;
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
            ci = i - 1;
            c[0] = {{i - 1, j, 0}, eMinusJ};
            c[1] = {{i - 1, j + 1, 0}, ePlusJ};
            c[2] = {{i - 1, j, 1}, eMinusI};
            break;
        }
        // A cell with a blank corner, or outside the window, carries no segment.
        if (!d.IsFullCell(ci, cj)) {
            border = true;
            return current;
        }
        int k = 0;
        while (k < 3 && !crossing(c[k].edge.i, c[k].edge.j, c[k].edge.kind))
            ++k;
        if (k == 3) {
            border = false;
            return current;
        }
        takeCrossing(curve, c[k].edge);
        current = c[k].edge;
        direction = c[k].direction;
    }
}

// Can be offered the same edge repeatedly, from rings, window border and blank nodes; once used,
// `crossing` rejects it.
void OvContourCurve::startAtBorder(int i, int j, int kind)
{
    if (!crossing(i, j, kind))
        return;
    const OvContourGridData& d = *m_data;
    const bool ahead = d.IsFullCell(i, j);
    const bool behind = kind == 0 ? d.IsFullCell(i, j - 1) : d.IsFullCell(i - 1, j);
    // Two full cells mean an inner edge, and none means no segment can leave it.
    if (ahead == behind)
        return;
    const EDirection direction = kind == 0 ? (ahead ? ePlusJ : eMinusJ) : (ahead ? ePlusI : eMinusI);
    OvCurveDrawArray curve;
    curve.level = level;
    const OvContourEdge start{i, j, kind};
    takeCrossing(curve, start);
    bool border = false;
    const OvContourEdge last = followCurve(curve, start, direction, border);
    if (border) {
        boundaryCurves.push_back(std::move(curve));
        return;
    }
    // Three points are required because an edge and its successor share a cell anyway, which would
    // make a two-point curve look closed.
    if (curve.points.size() >= 3 && shareCell(start, last))
        curve.points.push_back(curve.points.front());
    otherCurves.push_back(std::move(curve));
}

void OvContourCurve::traceOpenCurves()
{
    const OvContourGridData& d = *m_data;
    if (boundarySet) {
        for (const OvContourBoundaryRing& ring : boundarySet->rings) {
            const auto& nodes = ring.nodes;
            if (nodes.size() < 2)
                continue;
            // Every segment, the one from the last node back to the first included.
            for (size_t k = 0; k < nodes.size(); ++k) {
                const OvContourBoundaryNode& p = nodes[k];
                const OvContourBoundaryNode& q = ring.Next(k);
                // Equal i means a j-edge, named by its node with the lower j: (5, 4) and (5, 3)
                // give edge (5, 3) of kind 1.
                if (std::fabs(p.i - q.i) < 1e-6) {
                    const OvContourBoundaryNode& m = q.j > p.j ? p : q;
                    startAtBorder(int(std::trunc(m.i)), int(std::trunc(m.j)), 1);
                } else if (std::fabs(p.j - q.j) < 1e-6) {
                    const OvContourBoundaryNode& m = q.i > p.i ? p : q;
                    startAtBorder(int(std::trunc(m.i)), int(std::trunc(m.j)), 0);
                }
            }
        }
    }
    // The window's border, round from its first corner.
    for (int i = d.i0; i < d.i1; ++i)
        startAtBorder(i, d.j0, 0);
    for (int j = d.j0; j < d.j1; ++j)
        startAtBorder(d.i1, j, 1);
    for (int i = d.i1 - 1; i >= d.i0; --i)
        startAtBorder(i, d.j1, 0);
    for (int j = d.j1 - 1; j >= d.j0; --j)
        startAtBorder(d.i0, j, 1);
    // Beside each blank node: the edges of the four cells around it.
    for (qint64 b : d.blankNodes) {
        // With NI = 10, index 23 is node (3, 2), and the cells visited are (2, 1), (3, 1), (2, 2)
        // and (3, 2). Those outside the window are turned down by `crossing`.
        const int bi = int(b % d.NI), bj = int(b / d.NI);
        if (!d.BlockMayCross(bi - 1, bi + 1, bj - 1, bj + 1, level))
            continue;
        for (int cj = bj - 1; cj <= bj; ++cj) {
            for (int ci = bi - 1; ci <= bi; ++ci) {
                startAtBorder(ci, cj, 0);
                startAtBorder(ci, cj + 1, 0);
                startAtBorder(ci, cj, 1);
                startAtBorder(ci + 1, cj, 1);
            }
        }
    }
}

void OvContourCurve::traceClosedCurves()
{
    const OvContourGridData& d = *m_data;
    // A closed curve encloses at least one node inside the window, which takes two cells each way.
    if (d.i1 - d.i0 < 2 || d.j1 - d.j0 < 2)
        return;
    const int L = OvContourGridData::kRunLength;
    // Scanning i-edges is enough, since a curve cannot close without crossing one. The outer rows
    // are left out because they have a cell on one side only.
    for (int j = d.j0 + 1; j <= d.j1 - 1; ++j) {
        const double* row = d.Values() + size_t(j) * size_t(d.NI);
        for (int r = d.i0 / L; r <= (d.i1 - 1) / L; ++r) {
            // Runs of edges the level does not cut are passed over whole.
            if (!d.RunMayCross(r, j, level))
                continue;
            // Runs are aligned to column 0 and not to the window, so both ends are clipped. With a
            // run length of 8 and a window from 5 to 20, the edges are 5 to 7, 8 to 15 and 16 to
            // 19.
            const int end = std::min(d.i1 - 1, r * L + L - 1);
            for (int i = std::max(d.i0, r * L); i <= end; ++i) {
                const double z0 = row[i], z1 = row[i + 1];
                // Most edges are not crossed: the cheap test first.
                if (!((z0 < level && level < z1) || (z1 < level && level < z0)))
                    continue;
                // The quick test above ignores blanks and used edges; this one settles both, and
                // requires full cells above and below so that the curve can leave and return.
                if (!crossing(i, j, 0) || !d.IsFullCell(i, j) || !d.IsFullCell(i, j - 1))
                    continue;
                OvCurveDrawArray curve;
                curve.level = level;
                const OvContourEdge start{i, j, 0};
                takeCrossing(curve, start);
                bool border = false;
                const OvContourEdge last = followCurve(curve, start, ePlusJ, border);
                // The curve comes back to the cell below its first edge.
                if (curve.points.size() >= 3 && shareCell(start, last))
                    curve.points.push_back(curve.points.front());
                closedCurves.push_back(std::move(curve));
            }
        }
    }
}

// An i-edge lies between cells (i, j) and (i, j - 1), a j-edge between (i, j) and (i - 1, j). Thus
// i-edge (4, 7) and j-edge (5, 6) share cell (4, 6). Cells outside the grid may turn up here, but
// are merely compared.
bool OvContourCurve::shareCell(const OvContourEdge& a, const OvContourEdge& b)
{
    auto cells = [](const OvContourEdge& e, int (&out)[2][2]) {
        out[0][0] = e.i;
        out[0][1] = e.j;
        out[1][0] = e.kind == 0 ? e.i : e.i - 1;
        out[1][1] = e.kind == 0 ? e.j - 1 : e.j;
    };
    int ca[2][2], cb[2][2];
    cells(a, ca);
    cells(b, cb);
    for (const auto& x : ca)
        for (const auto& y : cb)
            if (x[0] == y[0] && x[1] == y[1])
                return true;
    return false;
}
