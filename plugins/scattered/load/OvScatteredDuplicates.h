#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

namespace OvScatteredDuplicatesDetail {

struct Key
{
    double x, y, z;
    bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct KeyHash
{
    size_t operator()(const Key& k) const;
};

// Coordinates within 1e-20 of each other are equal; near zero that means zero.
inline double canonical(double v)
{
    return std::fabs(v) < 1e-20 ? 0.0 : v;
}

// The cell (0 to 49) of a value on an axis; flat or non-finite axes and values give 0.
int cellOf(double v, double minimum, double span);

} // namespace OvScatteredDuplicatesDetail

// Removes points that repeat the x, y and z of another point (other values are not
// compared). Of each group of equal points the last one read survives; the survivors
// come out ordered by their cell of a 50 x 50 x 50 division of the extent (x slab, then
// y, then z) and, within a cell, in reading order. Equal coordinates are found through
// a hash, so the work is linear however the points cluster. slab, when given, is called
// after each x slab (0 to 49).
template <class Point>
void OvRemoveDuplicatePoints(std::vector<Point>& points, const std::function<void(int slab)>& slab = {})
{
    using namespace OvScatteredDuplicatesDetail;
    constexpr int kCells = 50;
    if (points.empty())
        return;
    double lo[3] = {points[0].x, points[0].y, points[0].z};
    double hi[3] = {lo[0], lo[1], lo[2]};
    for (const Point& p : points) {
        const double v[3] = {p.x, p.y, p.z};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], v[a]);
            hi[a] = std::max(hi[a], v[a]);
        }
    }
    auto keyOf = [](const Point& p) { return Key{canonical(p.x), canonical(p.y), canonical(p.z)}; };
    std::unordered_map<Key, size_t, KeyHash> last;
    last.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        last[keyOf(points[i])] = i;
    // A stable counting sort of the survivors by cell, x slab outermost.
    std::vector<quint32> cell(points.size());
    std::vector<size_t> start(size_t(kCells * kCells * kCells) + 1, 0);
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        if (last.find(keyOf(p))->second != i) {
            cell[i] = quint32(-1);
            continue;
        }
        const int cx = cellOf(p.x, lo[0], hi[0] - lo[0]);
        const int cy = cellOf(p.y, lo[1], hi[1] - lo[1]);
        const int cz = cellOf(p.z, lo[2], hi[2] - lo[2]);
        cell[i] = quint32((cx * kCells + cy) * kCells + cz);
        ++start[cell[i] + 1];
    }
    for (size_t c = 1; c < start.size(); ++c)
        start[c] += start[c - 1];
    std::vector<Point> kept(start.back());
    for (size_t i = 0; i < points.size(); ++i) {
        if (cell[i] != quint32(-1))
            kept[start[cell[i]]++] = std::move(points[i]);
    }
    if (slab) {
        for (int x = 0; x < kCells; ++x)
            slab(x);
    }
    points.swap(kept);
}
