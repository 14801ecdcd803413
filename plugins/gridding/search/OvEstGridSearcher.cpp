#include "OvEstGridSearcher.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Whether the angles low..high (degrees) meet from..to, a turn either way included.
bool anglesMeet(double low, double high, double from, double to)
{
    for (const double turn : {-360.0, 0.0, 360.0}) {
        if (low <= to + turn && high >= from + turn)
            return true;
    }
    return false;
}

// A little wider than an angle worked out: a sample on a wedge's edge may fall either side of it.
constexpr double kEdgeDegrees = 1e-7;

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
    bool searching;
    // The minimum is a model's floor: the samples the caps pass over may make it up.
    bool fillToFloor;
    // The samples of a sector, nearest first, that the search may use: its cap, and the floor's
    // others beyond it.
    quint64 queuedEnough;
    qint64 cx;
    qint64 cy;
    // Rings kStart..kEnd cover the bucket grid; none farther than reach holds a usable
    // sample; eps covers the rounding of the bucket assignment.
    qint64 kStart;
    qint64 kEnd;
    double reach;
    double eps;
};

OvEstGridSearcher::OvEstGridSearcher() = default;

OvEstGridSearcher::OvEstGridSearcher(const OvEstGridSearcher& other)
    : OvEstimatorGrid(other), m_index(other.m_index), m_short(other.m_short),
      m_allocationFailed(other.m_allocationFailed), m_chosenMin(other.m_chosenMin), m_chosenMax(other.m_chosenMax),
      m_chosenPerSector(other.m_chosenPerSector), m_floorRaised(other.m_floorRaised)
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

void OvEstGridSearcher::SetParameter(std::unique_ptr<OvEstimatorGridParam> parameter)
{
    OvEstimatorGrid::SetParameter(std::move(parameter));
    if (const OvEstGridSearcherParam* param = GetSearchParam()) {
        m_chosenMin = param->minDataAll;
        m_chosenMax = param->maxDataAll;
        m_chosenPerSector = param->maxDataPerSector;
    }
    RaiseSearchFloor();
}

quint64 OvEstGridSearcher::SearchFloor(quint64) const
{
    return 0;
}

quint64 OvEstGridSearcher::ModelTerms() const
{
    return 0;
}

quint64 OvEstGridSearcher::FewestUsable() const
{
    return ModelTerms() + 1;
}

OvEstGridSearcher::SearchCounts OvEstGridSearcher::RunCounts(const SearchCounts& chosen, qint32 sectors, quint64 model,
                                                            quint64 usable, quint64 fewest)
{
    SearchCounts run = chosen;
    if (model == 0)
        return run;
    // Every usable sample makes each node's model where they are no more than its floor.
    const bool every = usable <= model && usable >= fewest;
    const quint64 floor = every ? usable : model;
    if (!every && chosen.minimum >= floor)
        return run;
    run.minimum = floor;
    run.maximum = std::max(chosen.maximum, floor);
    // Each sector keeps its cap where the sectors together can give the floor; else the caps rise
    // only as far as that needs.
    const quint64 count = quint64(std::max<qint32>(1, sectors));
    run.perSector = std::max(chosen.perSector, (floor + count - 1) / count);
    run.raised = true;
    return run;
}

void OvEstGridSearcher::RaiseSearchFloor()
{
    auto* param = dynamic_cast<OvEstGridSearcherParam*>(GetParameter());
    m_floorRaised = false;
    if (!param)
        return;
    const quint64 usable = m_index ? m_index->Count() : std::numeric_limits<quint64>::max();
    const quint64 model = SearchFloor(usable);
    // A method without a floor keeps the counts it was given.
    if (model == 0)
        return;
    const SearchCounts run =
        RunCounts({m_chosenMin, m_chosenMax, m_chosenPerSector}, param->sectorCount, model, usable, FewestUsable());
    param->minDataAll = run.minimum;
    param->maxDataAll = run.maximum;
    param->maxDataPerSector = run.perSector;
    m_floorRaised = run.raised;
}

void OvEstGridSearcher::SetSampleList(const OvEstimatorSamples* samples)
{
    OvEstimatorGrid::SetSampleList(samples);
    m_short = std::make_shared<SharedShort>();
    m_ownShort = ShortNodes();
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
    RaiseSearchFloor();
}

double OvEstGridSearcher::EstimateNode(double, double)
{
    return TargetInvalidValue();
}

bool OvEstGridSearcher::EverySample(std::vector<Ov3DPoint>& found)
{
    const OvEstGridSearcherParam* param = GetSearchParam();
    if (!param || param->searchFlag || !GetSampleList())
        return false;
    std::vector<Ov3DPoint> every;
    if (!SearchNeighbors(param->xMin, param->yMin, every, false) || every.empty())
        return false;
    found.swap(every);
    return true;
}

bool OvEstGridSearcher::IsOnNode(double x, double y, const Ov3DPoint& p) const
{
    const double t = GetParameter()->samePointTolerance;
    return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y) <= t * t;
}

bool OvEstGridSearcher::SameNeighbours(const std::vector<Ov3DPoint>& a, const std::vector<Ov3DPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z)
            return false;
    }
    return true;
}

inline bool OvEstGridSearcher::isAccepted(const Query& q, double dx, double dy, double d2)
{
    if (d2 <= q.t2)
        return true;
    // Inside the ellipse, strictly: (u / r1)^2 + (v / r2)^2 < 1 in the ellipse's frame.
    const double u = dx * q.cosA + dy * q.sinA;
    const double v = -dx * q.sinA + dy * q.cosA;
    const double a = u * q.inv1, b = v * q.inv2;
    return a * a + b * b < 1.0;
}

inline double OvEstGridSearcher::degreesOf(const Query& q, double dx, double dy)
{
    return std::atan2(-dx * q.sinA + dy * q.cosA, dx * q.cosA + dy * q.sinA) * 180.0 / kPi;
}

inline qint32 OvEstGridSearcher::sectorOf(const Query& q, double dx, double dy, double d2)
{
    if (d2 <= q.t2 || q.sectors <= 1)
        return 0;
    double degrees = degreesOf(q, dx, dy);
    if (degrees < 0.0)
        degrees += 360.0;
    return std::min<qint32>(q.sectors - 1, static_cast<qint32>(q.sectors * degrees / 360.0));
}

bool OvEstGridSearcher::prepare(double x, double y, bool stopAtSamePoint, Query& q)
{
    const OvEstGridSearcherParam* param = GetSearchParam();
    if (!m_index || m_index->IsEmpty() || !param || !param->IsValid() || !m_index->GetInfo().IsValid())
        return false;
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;

    const OvSearchGridInfo& info = m_index->GetInfo();
    q = Query{};
    q.x = x;
    q.y = y;
    q.t2 = param->samePointTolerance * param->samePointTolerance;
    q.stopAtSame = stopAtSamePoint;
    q.sectors = 1;
    q.searching = param->searchFlag;
    if (param->searchFlag) {
        // The same angle node after node: its cosine and sine are kept.
        if (!(param->ellipseAngle == m_trigAngle)) {
            const double angle = param->ellipseAngle * kPi / 180.0;
            m_trigAngle = param->ellipseAngle;
            m_cosA = std::cos(angle);
            m_sinA = std::sin(angle);
        }
        q.cosA = m_cosA;
        q.sinA = m_sinA;
        q.inv1 = 1.0 / param->radius1;
        q.inv2 = 1.0 / param->radius2;
        q.sectors = std::max<qint32>(1, param->sectorCount);
        q.cap = param->maxDataPerSector;
        q.maxAll = param->maxDataAll;
        q.minAll = param->minDataAll;
        q.maxEmpty = param->maxEmptySectors;
        q.fillToFloor = m_floorRaised;
        q.queuedEnough = q.cap + (q.fillToFloor ? q.minAll : 0);
    }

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
    q.kStart = std::max(outX, outY);
    q.kEnd = std::max({q.cx, lastCol - q.cx, q.cy, lastRow - q.cy});
    q.reach = param->searchFlag ? std::max({param->radius1, param->radius2, param->samePointTolerance})
                                : std::numeric_limits<double>::infinity();
    q.eps = 1e-9 * (std::fabs(x - info.xMin) + std::fabs(y - info.yMin) + (info.xMax - info.xMin)
                    + (info.yMax - info.yMin) + h);
    return true;
}

bool OvEstGridSearcher::SearchNeighbors(double x, double y, std::vector<Ov3DPoint>& found, bool stopAtSamePoint)
{
    found.clear();
    Query q;
    if (!prepare(x, y, stopAtSamePoint, q))
        return false;
    if (!q.searching)
        return searchAll(q, found);

    const double h = m_index->GetInfo().cellSize;
    m_heap.clear();
    m_kept.clear();
    m_passed.clear();
    m_sectorCounts.assign(static_cast<size_t>(q.sectors), 0);
    m_queued.assign(static_cast<size_t>(q.sectors), 0);
    m_farthestQueued.assign(static_cast<size_t>(q.sectors), 0.0);
    m_total = 0;
    m_empty = static_cast<quint64>(q.sectors);
    markReachableSectors(q);
    m_committed = 0;
    m_stopped = false;
    m_stopD2 = 0.0;

    Commit state = Commit::eGoOn;
    for (qint64 k = q.kStart; k <= q.kEnd; ++k) {
        // Samples of ring k lie at least (k - 1) cells away.
        if (k >= 1 && static_cast<double>(k - 1) * h - q.eps > q.reach)
            break;
        walkRing(q, k);
        const double bound = static_cast<double>(k) * h - q.eps;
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
    // A node the caps keep below a model's floor (beside the samples' edge, where most sectors are
    // empty) takes the nearest samples the caps passed over, up to the floor.
    for (const Candidate& c : m_passed) {
        if (m_total >= q.minAll)
            break;
        if (m_sectorCounts[static_cast<size_t>(c.sector)]++ == 0)
            --m_empty;
        ++m_total;
        m_kept.push_back(c);
    }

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
    // A node the search leaves short is blank: counted for the run's account of its blanks.
    if (m_total < q.minAll) {
        shortNode(q);
        return false;
    }
    if (m_empty > q.maxEmpty) {
        NodeBlank(BlankNode::eEmptySectors);
        return false;
    }
    return true;
}

OvEstGridSearcher::ShortNodes OvEstGridSearcher::ShortNodesOfRun() const
{
    ShortNodes run;
    run.capNeeded = std::max(m_short->capNeeded.load(), m_ownShort.capNeeded);
    run.fewestUnderCaps = std::min(m_short->fewestUnderCaps.load(), m_ownShort.fewestUnderCaps);
    run.fewestInReach = std::min(m_short->fewestInReach.load(), m_ownShort.fewestInReach);
    run.mostEmptyUnderCaps = std::max(m_short->mostEmptyUnderCaps.load(), m_ownShort.mostEmptyUnderCaps);
    return run;
}

quint64 OvEstGridSearcher::ModelFloor() const
{
    return SearchFloor(m_index ? m_index->Count() : std::numeric_limits<quint64>::max());
}

void OvEstGridSearcher::noteShort(std::atomic<quint64>& shared, quint64& own, quint64 value, bool larger)
{
    if (larger ? value <= own : value >= own)
        return;
    own = value;
    quint64 held = shared.load(std::memory_order_relaxed);
    while ((larger ? held < value : held > value) &&
           !shared.compare_exchange_weak(held, value, std::memory_order_relaxed)) {
    }
}

void OvEstGridSearcher::shortNode(const Query& q)
{
    // Where no sector was full, every sample within the radius was taken. Else the samples within it
    // are counted by sector, as far as the minimum needs: the caps kept the node short where they
    // make it up.
    const bool capped = !q.fillToFloor && std::any_of(m_sectorCounts.begin(), m_sectorCounts.end(),
                                                      [&q](quint64 count) { return count >= q.cap; });
    quint64 inReach = m_total;
    if (capped) {
        m_inReach.assign(m_sectorCounts.size(), 0);
        inReach = 0;
        const double h = m_index->GetInfo().cellSize;
        for (qint64 k = q.kStart; k <= q.kEnd && inReach < q.minAll; ++k) {
            if (k >= 1 && static_cast<double>(k - 1) * h - q.eps > q.reach)
                break;
            forEachInRing(
                q, k,
                [&](const OvSearchIndex::Point& p) {
                    const double dx = p.x - q.x, dy = p.y - q.y, d2 = dx * dx + dy * dy;
                    if (inReach >= q.minAll || !isAccepted(q, dx, dy, d2))
                        return;
                    ++m_inReach[size_t(sectorOf(q, dx, dy, d2))];
                    ++inReach;
                },
                [](qint64, qint64, qint64, qint64) { return true; });
        }
    }
    if (inReach < q.minAll) {
        NodeBlank(BlankNode::eFewSamples);
        noteShort(m_short->fewestInReach, m_ownShort.fewestInReach, m_total, false);
        return;
    }
    // The least cap that gives this node its minimum from what its sectors hold.
    quint64 cap = q.cap;
    const auto gives = [&](quint64 c) {
        quint64 sum = 0;
        for (const quint64 held : m_inReach)
            sum += std::min(held, c);
        return sum;
    };
    for (quint64 high = q.minAll; cap < high;) {
        const quint64 middle = cap + (high - cap) / 2;
        if (gives(middle) >= q.minAll)
            high = middle;
        else
            cap = middle + 1;
    }
    NodeBlank(BlankNode::eSectorCaps);
    noteShort(m_short->capNeeded, m_ownShort.capNeeded, cap, true);
    const quint64 empty = quint64(std::count(m_inReach.begin(), m_inReach.end(), quint64(0)));
    noteShort(m_short->mostEmptyUnderCaps, m_ownShort.mostEmptyUnderCaps, empty, true);
    noteShort(m_short->fewestUnderCaps, m_ownShort.fewestUnderCaps, m_total, false);
}

bool OvEstGridSearcher::SearchNearest(double x, double y, Ov3DPoint& nearest)
{
    Query q;
    if (!prepare(x, y, true, q))
        return false;
    const bool searching = q.searching;
    // Where empty sectors can never blank a node and a stop never comes before the
    // minimum, the search succeeds exactly when the ellipse holds the minimum; otherwise
    // the whole search answers.
    if (searching && !(q.maxEmpty >= static_cast<quint64>(q.sectors) && q.maxAll >= q.minAll && q.cap >= q.minAll)) {
        if (!SearchNeighbors(x, y, m_nearestFound, true) || m_nearestFound.empty())
            return false;
        nearest = m_nearestFound.front();
        if (IsOnNode(x, y, nearest))
            return true;
        double best = std::numeric_limits<double>::max();
        for (const Ov3DPoint& p : m_nearestFound) {
            const double d2 = (p.y - y) * (p.y - y) + (p.x - x) * (p.x - x);
            if (d2 < best) {
                best = d2;
                nearest = p;
            }
        }
        return true;
    }

    // The search would list the samples sector by sector, each nearest first, so among
    // equally near ones the lowest sector wins, then the earliest sample; on the node
    // (sector 0) the earliest sample. Sectors are worked out for ties only.
    const OvSearchIndex::Point* best = nullptr;
    double bestD2 = std::numeric_limits<double>::infinity();
    qint32 bestSector = -1;
    quint64 count = 0;
    const quint64 needed = searching ? q.minAll : 1;
    const auto sectorOfBest = [&]() {
        if (bestSector < 0)
            bestSector = sectorOf(q, best->x - q.x, best->y - q.y, bestD2);
        return bestSector;
    };
    const auto visit = [&](const OvSearchIndex::Point& p) {
        const double dx = p.x - q.x, dy = p.y - q.y;
        const double d2 = dx * dx + dy * dy;
        if (d2 > bestD2 && count >= needed)
            return;
        if (searching && !isAccepted(q, dx, dy, d2))
            return;
        ++count;
        if (d2 < bestD2) {
            best = &p;
            bestD2 = d2;
            bestSector = -1;
        } else if (d2 == bestD2) {
            const qint32 sector = sectorOf(q, dx, dy, d2);
            const qint32 held = sectorOfBest();
            if (sector < held || (sector == held && p.order < best->order)) {
                best = &p;
                bestSector = sector;
            }
        }
    };
    const double h = m_index->GetInfo().cellSize;
    for (qint64 k = q.kStart; k <= q.kEnd; ++k) {
        if (k >= 1 && static_cast<double>(k - 1) * h - q.eps > q.reach)
            break;
        forEachInRing(q, k, visit, [](qint64, qint64, qint64, qint64) { return true; });
        // Nothing unseen lies nearer than bound: the nearest is settled.
        const double bound = static_cast<double>(k) * h - q.eps;
        if (best && count >= needed && bound > 0.0 && bestD2 < bound * bound)
            break;
    }
    if (best)
        nearest = Ov3DPoint(best->x, best->y, best->z);
    if (best && (bestD2 <= q.t2 || count >= needed))
        return true;
    NodeBlank(BlankNode::eFewSamples);
    return false;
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

template <class Visit, class Wanted>
void OvEstGridSearcher::forEachInRing(const Query& q, qint64 k, Visit&& visit, Wanted&& wanted) const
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
    // A run of cells (along a row, or down a column) is passed over where no sector still open could
    // take from it; a long run that some could is halved, down to a few cells.
    const auto visitCells = [&](qint64 c0, qint64 c1, qint64 r0, qint64 r1) {
        for (qint64 row = r0; row <= r1; ++row) {
            const OvSearchIndex::Point* end = m_index->RowEnd(row, c1);
            for (const OvSearchIndex::Point* p = m_index->RowBegin(row, c0); p != end; ++p)
                visit(*p);
        }
    };
    const auto run = [&](qint64 c0, qint64 c1, qint64 r0, qint64 r1, const auto& self) -> void {
        if (!wanted(c0, c1, r0, r1))
            return;
        constexpr qint64 kRun = 2;
        if (c1 - c0 >= kRun) {
            const qint64 middle = c0 + (c1 - c0) / 2;
            self(c0, middle, r0, r1, self);
            self(middle + 1, c1, r0, r1, self);
        } else if (r1 - r0 >= kRun) {
            const qint64 middle = r0 + (r1 - r0) / 2;
            self(c0, c1, r0, middle, self);
            self(c0, c1, middle + 1, r1, self);
        } else {
            visitCells(c0, c1, r0, r1);
        }
    };
    const auto scan = [&](qint64 row, qint64 from, qint64 to) { run(from, to, row, row, run); };
    if (k == 0) {
        scan(q.cy, q.cx, q.cx);
        return;
    }
    if (rB >= 0)
        scan(rB, c0, c1);
    if (rT <= lastRow)
        scan(rT, c0, c1);
    const qint64 rowLo = std::max<qint64>(rB + 1, 0), rowHi = std::min(rT - 1, lastRow);
    for (const qint64 col : {cL, cR}) {
        if (col < 0 || col > lastCol || m_index->BlockCount(col, col, rowLo, rowHi) == 0)
            continue;
        run(col, col, rowLo, rowHi, run);
    }
}

void OvEstGridSearcher::markReachableSectors(const Query& q)
{
    const size_t sectors = static_cast<size_t>(q.sectors);
    constexpr double kUnbounded = std::numeric_limits<double>::infinity();
    m_reach2.assign(sectors, kUnbounded);
    if (q.sectors <= 1)
        return;
    const OvSearchIndex::Extent& e = m_index->SampleExtent();
    // A wedge meets the extent (a rectangle) in a convex polygon whose farthest point from the node
    // is a corner of the rectangle inside the wedge or where a side of the wedge leaves the
    // rectangle. Angles are those of the ellipse's frame, as the sectors are counted.
    double cornerDegrees[4], cornerDistance[4];
    int corner = 0;
    for (const double x : {e.xMin, e.xMax}) {
        for (const double y : {e.yMin, e.yMax}) {
            cornerDegrees[corner] = degreesOf(q, x - q.x, y - q.y);
            cornerDistance[corner++] = std::hypot(x - q.x, y - q.y);
        }
    }
    // Where a ray from the node in the map's direction ds leaves the rectangle: its distance, or -1.
    const auto leaves = [&](const std::array<double, 2>& ds) {
        const double lows[2] = {e.xMin - q.x, e.yMin - q.y}, highs[2] = {e.xMax - q.x, e.yMax - q.y};
        double enter = 0.0, exit = kUnbounded;
        for (int axis = 0; axis < 2; ++axis) {
            if (std::fabs(ds[axis]) < 1e-300) {
                if (lows[axis] > q.eps || highs[axis] < -q.eps)
                    return -1.0;
                continue;
            }
            double t0 = lows[axis] / ds[axis], t1 = highs[axis] / ds[axis];
            if (t0 > t1)
                std::swap(t0, t1);
            enter = std::max(enter, t0);
            exit = std::min(exit, t1);
        }
        return enter <= exit + q.eps ? exit : -1.0;
    };
    const double width = 360.0 / q.sectors;
    // The sectors' sides as directions of the map, sector s between sides s and s + 1: they depend
    // on the count and the ellipse's angle only, and are worked out again only when those change.
    if (m_edges.size() != sectors + 1 || m_edgesCos != q.cosA || m_edgesSin != q.sinA) {
        m_edges.resize(sectors + 1);
        for (size_t s = 0; s <= sectors; ++s) {
            const double angle = double(s) * width * kPi / 180.0;
            const double u = std::cos(angle), v = std::sin(angle);
            m_edges[s] = {u * q.cosA - v * q.sinA, u * q.sinA + v * q.cosA};
        }
        m_edgesCos = q.cosA;
        m_edgesSin = q.sinA;
    }
    for (size_t s = 0; s < sectors; ++s) {
        const double from = double(s) * width, to = double(s + 1) * width;
        double farthest = std::max(leaves(m_edges[s]), leaves(m_edges[s + 1]));
        for (int k = 0; k < 4; ++k) {
            if (anglesMeet(cornerDegrees[k], cornerDegrees[k], from - kEdgeDegrees, to + kEdgeDegrees))
                farthest = std::max(farthest, cornerDistance[k]);
        }
        // A sample within the same-point tolerance of the node counts in sector 0 whatever its direction.
        if (s == 0)
            farthest = std::max(farthest, std::sqrt(q.t2));
        const double reach = farthest * (1.0 + 1e-9) + 2.0 * q.eps;
        m_reach2[s] = farthest < 0.0 ? -1.0 : reach * reach;
    }
}

void OvEstGridSearcher::walkRing(const Query& q, qint64 k)
{
    // The sectors that can still take a sample.
    m_wanted.resize(m_reach2.size());
    bool every = true;
    for (size_t s = 0; s < m_reach2.size(); ++s) {
        m_wanted[s] = sectorOpen(q, s, 0.0);
        every = every && m_wanted[s];
    }
    // Near the node a block may touch it, and every sector may take from it.
    if (every || k <= 1 || q.sectors <= 1) {
        forEachInRing(q, k, [&](const OvSearchIndex::Point& p) { consider(q, p); },
                      [](qint64, qint64, qint64, qint64) { return true; });
        return;
    }
    const OvSearchGridInfo& info = m_index->GetInfo();
    const double h = info.cellSize;
    // A block of cells away from the node misses a wedge (at most a half turn) where a side of the
    // wedge or of the block separates them: every corner beyond one of the wedge's sides, or the
    // block wholly on the far side of the node along x or y from a wedge that opens only one way.
    const auto wanted = [&](qint64 c0, qint64 c1, qint64 r0, qint64 r1) {
        const double x0 = info.xMin + double(c0) * h - q.eps - q.x, x1 = info.xMin + double(c1 + 1) * h + q.eps - q.x;
        const double y0 = info.yMin + double(r0) * h - q.eps - q.y, y1 = info.yMin + double(r1 + 1) * h + q.eps - q.y;
        const double corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        const double nearX = std::max({x0, -x1, 0.0}), nearY = std::max({y0, -y1, 0.0});
        const double near2 = nearX * nearX + nearY * nearY;
        for (size_t s = 0; s < m_wanted.size(); ++s) {
            // Nothing of a sector that has as many nearer samples queued as it can use.
            if (!m_wanted[s] || (m_queued[s] >= q.queuedEnough && near2 > m_farthestQueued[s]))
                continue;
            const double* from = m_edges[s].data();
            const double* to = m_edges[s + 1].data();
            bool beforeFrom = true, beyondTo = true;
            for (const auto& d : corners) {
                const double slack = 1e-9 * (std::fabs(d[0]) + std::fabs(d[1]));
                beforeFrom = beforeFrom && from[0] * d[1] - from[1] * d[0] < -slack;
                beyondTo = beyondTo && d[0] * to[1] - d[1] * to[0] < -slack;
            }
            if (beforeFrom || beyondTo)
                continue;
            const bool apart = (from[0] >= 0.0 && to[0] >= 0.0 && x1 < 0.0) || (from[0] <= 0.0 && to[0] <= 0.0 && x0 > 0.0)
                               || (from[1] >= 0.0 && to[1] >= 0.0 && y1 < 0.0) || (from[1] <= 0.0 && to[1] <= 0.0 && y0 > 0.0);
            if (!apart)
                return true;
        }
        return false;
    };
    forEachInRing(q, k, [&](const OvSearchIndex::Point& p) { consider(q, p); }, wanted);
}

void OvEstGridSearcher::consider(const Query& q, const OvSearchIndex::Point& p)
{
    const double dx = p.x - q.x, dy = p.y - q.y;
    const double d2 = dx * dx + dy * dy;
    if (!isAccepted(q, dx, dy, d2))
        return;
    // A full sector keeps none of it, and the floor has the others it may take: the sample changes
    // nothing (counts only grow until it would be committed).
    const qint32 sector = sectorOf(q, dx, dy, d2);
    const size_t s = static_cast<size_t>(sector);
    if (m_sectorCounts[s] >= q.cap && (!q.fillToFloor || m_passed.size() >= q.minAll))
        return;
    // A sample behind as many nearer ones of its sector as its cap is never kept, nor, behind as many
    // more as the floor, among the nearest others a floor takes.
    if (m_queued[s] >= q.queuedEnough && d2 > m_farthestQueued[s])
        return;
    ++m_queued[s];
    m_farthestQueued[s] = std::max(m_farthestQueued[s], d2);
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
        } else if (q.fillToFloor && m_passed.size() < q.minAll) {
            m_passed.push_back(c);
        }
        if (!m_stopped && (m_total >= q.maxAll || (m_empty < q.maxEmpty && m_total >= q.minAll))) {
            m_stopped = true;
            m_stopD2 = c.d2;
        }
    }
    // Every sample at the stopping distance is in: none can come from farther rings.
    if (m_stopped && m_stopD2 < bound2)
        return Commit::eDone;
    // Every sample nearer than bound is in. A sector whose part of the samples' extent lies nearer
    // has no more to give; one that is full gives only the floor's others. None left: done. Beyond
    // the samples' edge, where sectors face away from every sample, the search would otherwise walk
    // all of them.
    if (!m_stopped) {
        bool open = false;
        for (size_t s = 0; s < m_reach2.size() && !open; ++s)
            open = sectorOpen(q, s, bound2);
        if (!open)
            return Commit::eDone;
    }
    return Commit::eGoOn;
}

bool OvEstGridSearcher::sectorOpen(const Query& q, size_t s, double beyond2) const
{
    // The floor's others are still wanted while the kept and the passed over fall short of it.
    const bool floorWants = q.fillToFloor && m_total + m_passed.size() < q.minAll;
    return m_reach2[s] >= beyond2 && (m_sectorCounts[s] < q.cap || floorWants);
}
