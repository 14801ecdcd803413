#include "OvEstGridSearcher.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {
constexpr double kPi = 3.14159265358979323846;

template <class C>
bool heapAfter(const C& a, const C& b)
{
    if (a.d2 != b.d2)
        return a.d2 > b.d2;
    return a.order > b.order;
}
} // namespace

struct OvEstGridSearcher::Query
{
    double x;
    double y;
    double t2;
    double cosA;
    double sinA;
    double inv1;
    double inv2;
    qint32 sectors;
    quint64 cap;
    quint64 maxAll;
    quint64 minAll;
    quint64 maxEmpty;
    bool stopAtSame;
    qint64 cx;
    qint64 cy;
};

OvEstGridSearcher::OvEstGridSearcher() = default;

OvEstGridSearcher::OvEstGridSearcher(const OvEstGridSearcher& other)
    : OvEstimatorGrid(other), m_index(other.m_index), m_allocationFailed(other.m_allocationFailed)
{
}

OvEstGridSearcher::~OvEstGridSearcher() = default;

std::unique_ptr<OvEstimatorGrid> OvEstGridSearcher::Clone() const
{
    return std::unique_ptr<OvEstimatorGrid>(new OvEstGridSearcher(*this));
}

const OvEstGridSearcherParam* OvEstGridSearcher::GetSearchParam() const
{
    return dynamic_cast<const OvEstGridSearcherParam*>(GetParameter());
}

void OvEstGridSearcher::SetSampleList(const OvEstimatorSamples* samples)
{
    OvEstimatorGrid::SetSampleList(samples);
    m_index.reset();
    m_allocationFailed = false;
    const OvEstGridSearcherParam* param = GetSearchParam();
    if (!param || !param->IsValid() || !samples || samples->empty())
        return;
    try {
        auto index = std::make_shared<OvSearchIndex>();
        if (index->Build(*samples, param->originalInvalidValue))
            m_index = std::move(index);
        else
            m_allocationFailed = true;
    } catch (const std::bad_alloc&) {
        m_allocationFailed = true;
    }
}

double OvEstGridSearcher::EstimateNode(double, double)
{
    return TargetInvalidValue();
}

bool OvEstGridSearcher::IsOnNode(double x, double y, const Ov3DPoint& p) const
{
    const double t = GetParameter()->samePointTolerance;
    return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y) <= t * t;
}

bool OvEstGridSearcher::SearchNeighbors(double x, double y, std::vector<Ov3DPoint>& found, bool stopAtSamePoint)
{
    found.clear();
    const OvEstGridSearcherParam* param = GetSearchParam();
    if (!m_index || m_index->IsEmpty() || !param || !param->IsValid() || !m_index->GetInfo().IsValid())
        return false;
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;

    const OvSearchGridInfo& info = m_index->GetInfo();
    Query q{};
    q.x = x;
    q.y = y;
    q.t2 = param->samePointTolerance * param->samePointTolerance;
    q.stopAtSame = stopAtSamePoint;
    if (!param->searchFlag)
        return searchAll(q, found);

    const double angle = param->ellipseAngle * kPi / 180.0;
    q.cosA = std::cos(angle);
    q.sinA = std::sin(angle);
    q.inv1 = 1.0 / param->radius1;
    q.inv2 = 1.0 / param->radius2;
    q.sectors = std::max<qint32>(1, param->sectorCount);
    q.cap = param->maxDataPerSector;
    q.maxAll = param->maxDataAll;
    q.minAll = param->minDataAll;
    q.maxEmpty = param->maxEmptySectors;

    const double h = info.cellSize;
    const auto cellOf = [h](double v, double origin) {
        const double f = std::clamp((v - origin) / h, -1e15, 1e15);
        return static_cast<qint64>(std::floor(f));
    };
    q.cx = cellOf(x, info.xMin);
    q.cy = cellOf(y, info.yMin);
    const qint64 lastCol = info.colCount - 1, lastRow = info.rowCount - 1;
    const qint64 outX = q.cx < 0 ? -q.cx : std::max<qint64>(0, q.cx - lastCol);
    const qint64 outY = q.cy < 0 ? -q.cy : std::max<qint64>(0, q.cy - lastRow);
    const qint64 kStart = std::max(outX, outY);
    const qint64 kEnd = std::max({q.cx, lastCol - q.cx, q.cy, lastRow - q.cy});
    // Beyond this distance nothing is accepted.
    const double reach = std::max({param->radius1, param->radius2, param->samePointTolerance});
    // Rounding of the bucket assignment, far below any spacing.
    const double eps = 1e-9 * (std::fabs(x - info.xMin) + std::fabs(y - info.yMin) + (info.xMax - info.xMin)
                               + (info.yMax - info.yMin) + h);

    m_heap.clear();
    m_kept.clear();
    m_sectorCounts.assign(static_cast<size_t>(q.sectors), 0);
    m_total = 0;
    m_empty = static_cast<quint64>(q.sectors);
    m_committed = 0;
    m_stopped = false;
    m_stopD2 = 0.0;

    Commit state = Commit::eGoOn;
    for (qint64 k = kStart; k <= kEnd; ++k) {
        // Samples of ring k lie at least (k - 1) cells away.
        if (k >= 1 && static_cast<double>(k - 1) * h - eps > reach)
            break;
        walkRing(q, k);
        const double bound = static_cast<double>(k) * h - eps;
        if (bound > 0.0) {
            state = commit(q, bound * bound, found);
            if (state != Commit::eGoOn)
                break;
        }
    }
    if (state == Commit::eGoOn)
        state = commit(q, std::numeric_limits<double>::infinity(), found);
    if (state == Commit::eSamePoint)
        return true;

    // Sector 0 first, each sector in the order its samples were kept (nearest first).
    found.reserve(m_kept.size());
    for (qint32 s = 0; s < q.sectors; ++s) {
        if (m_sectorCounts[static_cast<size_t>(s)] == 0)
            continue;
        for (const Candidate& c : m_kept) {
            if (c.sector == s)
                found.emplace_back(c.point->x, c.point->y, c.point->z);
        }
    }
    return m_total >= q.minAll && m_empty <= q.maxEmpty;
}

bool OvEstGridSearcher::searchAll(const Query& q, std::vector<Ov3DPoint>& found) const
{
    const std::vector<OvSearchIndex::Point>& points = m_index->PointsInOrder();
    if (q.stopAtSame) {
        const OvSearchIndex::Point* nearest = nullptr;
        double best = std::numeric_limits<double>::infinity();
        for (const OvSearchIndex::Point& p : points) {
            const double d2 = (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
            if (d2 <= q.t2 && d2 < best) {
                best = d2;
                nearest = &p;
            }
        }
        if (nearest) {
            found.emplace_back(nearest->x, nearest->y, nearest->z);
            return true;
        }
    }
    found.reserve(points.size());
    for (const OvSearchIndex::Point& p : points)
        found.emplace_back(p.x, p.y, p.z);
    return !found.empty();
}

void OvEstGridSearcher::walkRing(const Query& q, qint64 k)
{
    const OvSearchGridInfo& info = m_index->GetInfo();
    const qint64 lastCol = info.colCount - 1, lastRow = info.rowCount - 1;
    const qint64 cL = q.cx - k, cR = q.cx + k, rB = q.cy - k, rT = q.cy + k;
    const qint64 c0 = std::max<qint64>(cL, 0), c1 = std::min(cR, lastCol);
    const qint64 r0 = std::max<qint64>(rB, 0), r1 = std::min(rT, lastRow);
    if (c0 > c1 || r0 > r1)
        return;
    // An empty ring costs two look-ups in the summed count table.
    const quint64 outer = m_index->BlockCount(c0, c1, r0, r1);
    const quint64 inner = k == 0 ? 0
                                 : m_index->BlockCount(std::max<qint64>(cL + 1, 0), std::min(cR - 1, lastCol),
                                                       std::max<qint64>(rB + 1, 0), std::min(rT - 1, lastRow));
    if (outer == inner)
        return;
    if (k == 0) {
        scanCells(q, q.cy, q.cx, q.cx);
        return;
    }
    if (rB >= 0)
        scanCells(q, rB, c0, c1);
    if (rT <= lastRow)
        scanCells(q, rT, c0, c1);
    const qint64 rowLo = std::max<qint64>(rB + 1, 0), rowHi = std::min(rT - 1, lastRow);
    for (const qint64 col : {cL, cR}) {
        if (col < 0 || col > lastCol || m_index->BlockCount(col, col, rowLo, rowHi) == 0)
            continue;
        for (qint64 row = rowLo; row <= rowHi; ++row)
            scanCells(q, row, col, col);
    }
}

void OvEstGridSearcher::scanCells(const Query& q, qint64 row, qint64 c0, qint64 c1)
{
    const OvSearchIndex::Point* end = m_index->RowEnd(row, c1);
    for (const OvSearchIndex::Point* p = m_index->RowBegin(row, c0); p != end; ++p)
        consider(q, *p);
}

void OvEstGridSearcher::consider(const Query& q, const OvSearchIndex::Point& p)
{
    const double dx = p.x - q.x, dy = p.y - q.y;
    const double d2 = dx * dx + dy * dy;
    qint32 sector = 0;
    if (d2 > q.t2) {
        // Inside the ellipse, strictly: (u / r1)^2 + (v / r2)^2 < 1 in the ellipse's frame.
        const double u = dx * q.cosA + dy * q.sinA;
        const double v = -dx * q.sinA + dy * q.cosA;
        const double a = u * q.inv1, b = v * q.inv2;
        if (!(a * a + b * b < 1.0))
            return;
        if (q.sectors > 1) {
            double degrees = std::atan2(v, u) * 180.0 / kPi;
            if (degrees < 0.0)
                degrees += 360.0;
            sector = std::min<qint32>(q.sectors - 1, static_cast<qint32>(q.sectors * degrees / 360.0));
        }
    }
    m_heap.push_back({d2, p.order, sector, &p});
    std::push_heap(m_heap.begin(), m_heap.end(), [](const Candidate& a, const Candidate& b) { return heapAfter(a, b); });
}

OvEstGridSearcher::Commit OvEstGridSearcher::commit(const Query& q, double bound2, std::vector<Ov3DPoint>& found)
{
    const auto after = [](const Candidate& a, const Candidate& b) { return heapAfter(a, b); };
    while (!m_heap.empty() && m_heap.front().d2 < bound2) {
        const Candidate c = m_heap.front();
        if (m_stopped && c.d2 != m_stopD2)
            return Commit::eDone;
        std::pop_heap(m_heap.begin(), m_heap.end(), after);
        m_heap.pop_back();
        if (m_committed++ == 0 && q.stopAtSame && c.d2 <= q.t2) {
            found.emplace_back(c.point->x, c.point->y, c.point->z);
            return Commit::eSamePoint;
        }
        quint64& count = m_sectorCounts[static_cast<size_t>(c.sector)];
        if (count < q.cap) {
            if (count++ == 0)
                --m_empty;
            ++m_total;
            m_kept.push_back(c);
        }
        if (!m_stopped && (m_total >= q.maxAll || (m_empty < q.maxEmpty && m_total >= q.minAll))) {
            m_stopped = true;
            m_stopD2 = c.d2;
        }
    }
    // Every sample at the stopping distance is in: none can come from farther rings.
    if (m_stopped && m_stopD2 < bound2)
        return Commit::eDone;
    return Commit::eGoOn;
}
