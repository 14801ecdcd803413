#include "OvSearchIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {
// The coarsest power of ten (from a million down) of which every point's x and y is a whole multiple;
// 0 where none is above the doubles' own rounding. A coordinate is a multiple of digit where it lies
// within its own rounding of one; digits finer than a thousand times that rounding tell nothing.
double digitOf(const std::vector<OvSearchIndex::Point>& points)
{
    constexpr double kEps = std::numeric_limits<double>::epsilon();
    const auto multipleOf = [](double c, double digit) {
        return std::fabs(c - digit * std::round(c / digit)) <= 16.0 * kEps * std::fabs(c) + digit * 1e-9;
    };
    double digit = 1e6;
    for (size_t i = 0; i < points.size() && digit > 0.0; ++i) {
        for (const double v : {points[i].x, points[i].y}) {
            while (digit > 0.0 && !multipleOf(v, digit)) {
                digit /= 10.0;
                if (digit < 1e3 * 16.0 * kEps * std::fabs(v) || digit < 1e-12)
                    digit = 0.0;
            }
        }
    }
    return digit;
}
} // namespace

bool OvSearchGridInfo::IsValid() const
{
    return colCount > 0 && rowCount > 0 && cellSize > 0.0 && xMax >= xMin && yMax >= yMin;
}

bool OvSearchIndex::Build(const OvEstimatorSamples& samples, double blankValue)
{
    clear();
    try {
        if (build(samples, blankValue))
            return true;
    } catch (const std::bad_alloc&) {
    }
    clear();
    return false;
}

void OvSearchIndex::clear()
{
    m_info = OvSearchGridInfo();
    m_extent = Extent();
    std::vector<Point>().swap(m_points);
    std::vector<quint32>().swap(m_cellStart);
    std::vector<quint32>().swap(m_summed);
    m_inOrder = std::make_unique<InOrder>();
    m_meanZ = 0.0;
    m_positionDigit = 0.0;
    m_repeatedPlaces = 0;
}

const std::vector<OvSearchIndex::Point>& OvSearchIndex::PointsInOrder() const
{
    // Only the searches that take every sample need this order: made on first use.
    std::call_once(m_inOrder->once, [this] {
        std::vector<Point>& points = m_inOrder->points;
        points = m_points;
        std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.order < b.order; });
    });
    return m_inOrder->points;
}

bool OvSearchIndex::IsUsable(const Ov3DPoint& p, double blankValue)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && !(std::fabs(p.z - blankValue) < 1e-20);
}

bool OvSearchIndex::build(const OvEstimatorSamples& samples, double blankValue)
{
    if (samples.size() >= std::numeric_limits<quint32>::max())
        return false;
    const auto usable = [&samples, blankValue](size_t i) { return IsUsable(samples[i].point, blankValue); };
    // The samples are read in place, twice: no copy of the usable ones is made.
    size_t count = 0;
    double x0 = std::numeric_limits<double>::max(), y0 = x0;
    double x1 = std::numeric_limits<double>::lowest(), y1 = x1;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (!usable(i))
            continue;
        const Ov3DPoint& p = samples[i].point;
        ++count;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    if (count == 0)
        return true;

    // About two samples a cell over the samples' extent; a flat extent gets a strip of cells.
    const double w = x1 - x0, h = y1 - y0;
    const double n = static_cast<double>(count);
    double cell;
    if (w > 0.0 && h > 0.0)
        cell = std::sqrt(2.0 * w * h / n);
    else
        cell = 2.0 * std::max(w, h) / n;
    if (!(cell > 0.0) || !std::isfinite(cell))
        cell = std::max({w, h, 1.0});
    // Keep the cell count linear in the samples, and the cell size above rounding of the coordinates.
    const double scale = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1), 1e-300});
    cell = std::max(cell, scale * 1e-12);
    const double maxCells = 4.0 * n + 64.0;
    for (;;) {
        const double cols = std::floor(w / cell) + 1.0;
        const double rows = std::floor(h / cell) + 1.0;
        if (cols * rows <= maxCells)
            break;
        cell *= 1.5;
    }
    m_info.cellSize = cell;
    m_info.colCount = static_cast<quint32>(std::floor(w / cell) + 1.0);
    m_info.rowCount = static_cast<quint32>(std::floor(h / cell) + 1.0);
    m_extent = {x0, x1, y0, y1};
    m_info.xMin = x0;
    m_info.yMin = y0;
    m_info.xMax = x0 + m_info.colCount * cell;
    m_info.yMax = y0 + m_info.rowCount * cell;

    const size_t cellCount = static_cast<size_t>(m_info.colCount) * m_info.rowCount;
    constexpr quint32 kUnused = std::numeric_limits<quint32>::max();
    std::vector<quint32> cellOf(samples.size(), kUnused);
    std::vector<quint32> counts(cellCount + 1, 0);
    const qint64 lastCol = m_info.colCount - 1, lastRow = m_info.rowCount - 1;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (!usable(i))
            continue;
        const Ov3DPoint& p = samples[i].point;
        const qint64 c = std::clamp<qint64>(static_cast<qint64>((p.x - x0) / cell), 0, lastCol);
        const qint64 r = std::clamp<qint64>(static_cast<qint64>((p.y - y0) / cell), 0, lastRow);
        cellOf[i] = static_cast<quint32>(cellIndex(c, r));
        ++counts[cellOf[i] + 1];
    }
    for (size_t c = 0; c < cellCount; ++c)
        counts[c + 1] += counts[c];
    std::vector<Point> sorted(count);
    {
        std::vector<quint32> fill(counts.begin(), counts.end() - 1);
        for (size_t i = 0; i < samples.size(); ++i) {
            if (cellOf[i] == kUnused)
                continue;
            const Ov3DPoint& p = samples[i].point;
            sorted[fill[cellOf[i]]++] = {p.x, p.y, p.z, static_cast<quint32>(i)};
        }
    }

    // Repeated positions: within a cell sort by position then order, keep the first of each run.
    m_cellStart.assign(cellCount + 1, 0);
    size_t out = 0;
    for (size_t c = 0; c < cellCount; ++c) {
        const size_t begin = counts[c], end = counts[c + 1];
        m_cellStart[c] = static_cast<quint32>(out);
        if (end - begin > 1) {
            std::sort(sorted.begin() + begin, sorted.begin() + end, [](const Point& a, const Point& b) {
                if (a.x != b.x)
                    return a.x < b.x;
                if (a.y != b.y)
                    return a.y < b.y;
                return a.order < b.order;
            });
        }
        bool told = false;
        for (size_t i = begin; i < end; ++i) {
            if (i > begin && sorted[i].x == sorted[out - 1].x && sorted[i].y == sorted[out - 1].y) {
                // A place counted once, however many other values it holds.
                if (!told && sorted[i].z != sorted[out - 1].z) {
                    ++m_repeatedPlaces;
                    told = true;
                }
                continue;
            }
            told = false;
            sorted[out++] = sorted[i];
        }
    }
    m_cellStart[cellCount] = static_cast<quint32>(out);
    sorted.resize(out);
    sorted.shrink_to_fit();
    m_points.swap(sorted);

    // The mean in sample-list order, over the samples kept.
    std::fill(cellOf.begin(), cellOf.end(), 0);
    for (const Point& p : m_points)
        cellOf[p.order] = 1;
    double sum = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (cellOf[i])
            sum += samples[i].point.z;
    }
    m_meanZ = sum / static_cast<double>(m_points.size());
    m_positionDigit = digitOf(m_points);
    if (!(m_positionDigit <= 1e-2 * cell))
        m_positionDigit = 0.0;

    const size_t stride = static_cast<size_t>(m_info.colCount) + 1;
    m_summed.assign(stride * (static_cast<size_t>(m_info.rowCount) + 1), 0);
    for (quint32 r = 0; r < m_info.rowCount; ++r) {
        quint32 rowSum = 0;
        for (quint32 c = 0; c < m_info.colCount; ++c) {
            const size_t ci = cellIndex(c, r);
            rowSum += m_cellStart[ci + 1] - m_cellStart[ci];
            m_summed[(r + 1) * stride + c + 1] = m_summed[r * stride + c + 1] + rowSum;
        }
    }
    return true;
}

quint64 OvSearchIndex::BlockCount(qint64 c0, qint64 c1, qint64 r0, qint64 r1) const
{
    if (c0 > c1 || r0 > r1)
        return 0;
    const size_t stride = static_cast<size_t>(m_info.colCount) + 1;
    const auto at = [&](qint64 r, qint64 c) { return static_cast<quint64>(m_summed[static_cast<size_t>(r) * stride + c]); };
    return at(r1 + 1, c1 + 1) - at(r0, c1 + 1) - at(r1 + 1, c0) + at(r0, c0);
}
