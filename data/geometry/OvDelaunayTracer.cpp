#include "OvDelaunayTracer.h"

#include "OvExactPredicates.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace {

// Vertex indices are 32-bit; the triangles of n vertices (about 2n) must fit as well.
constexpr size_t kMaxVertices = size_t(1) << 29;
// Coordinates beyond this range are scaled by a power of two, which is exact, so the
// exact predicates neither overflow nor underflow.
constexpr double kLargeCoordinate = 0x1p100;
constexpr double kSmallCoordinate = 0x1p-100;
// Bits per axis of the spatial sort key.
constexpr int kHilbertBits = 14;
// Insertion rounds of the randomised order; later rounds hold more points.
constexpr int kMaxRound = 31;

struct Point
{
    double x;
    double y;
};

struct Triangle
{
    int v[3]; // counter-clockwise; the ghost vertex closes the hull
    int n[3]; // n[i]: the neighbour across the edge opposite v[i]
};

inline int next3(int i)
{
    return i == 2 ? 0 : i + 1;
}

inline int prev3(int i)
{
    return i == 0 ? 2 : i - 1;
}

// Sorts by a 64-bit key, 11 bits per pass from the lowest, skipping passes in which
// every key has the same digit. Stable.
template <class T, class Key>
void radixSort(std::vector<T>& items, Key key)
{
    if (items.size() < 4096) {
        std::stable_sort(items.begin(), items.end(), [&key](const T& a, const T& b) { return key(a) < key(b); });
        return;
    }
    std::vector<T> buffer(items.size());
    constexpr int kBits = 11;
    constexpr quint64 kMask = (quint64(1) << kBits) - 1;
    std::vector<size_t> counts(size_t(1) << kBits);
    for (int shift = 0; shift < 64; shift += kBits) {
        std::fill(counts.begin(), counts.end(), 0);
        for (const T& item : items)
            ++counts[(key(item) >> shift) & kMask];
        if (counts[(key(items[0]) >> shift) & kMask] == items.size())
            continue;
        size_t sum = 0;
        for (size_t& c : counts) {
            const size_t n = c;
            c = sum;
            sum += n;
        }
        for (const T& item : items)
            buffer[counts[(key(item) >> shift) & kMask]++] = item;
        items.swap(buffer);
    }
}

// A key whose unsigned order is the order of the finite doubles (both zeros alike).
quint64 orderKey(double v)
{
    if (v == 0.0)
        v = 0.0;
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits >> 63) ? ~bits : (bits | (quint64(1) << 63));
}

quint64 splitMix64(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

quint32 hilbertIndex(quint32 x, quint32 y)
{
    const quint32 mask = (1u << kHilbertBits) - 1;
    quint32 d = 0;
    for (quint32 s = 1u << (kHilbertBits - 1); s > 0; s >>= 1) {
        const quint32 rx = (x & s) ? 1 : 0;
        const quint32 ry = (y & s) ? 1 : 0;
        d += s * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = ~x & mask;
                y = ~y & mask;
            }
            std::swap(x, y);
        }
    }
    return d;
}

// Bowyer-Watson insertion on an index-based triangulation of the sphere: the hull
// edges are closed by ghost triangles through one vertex at infinity, so points
// outside the hull are inserted like any other and the hull stays fully covered.
class Builder
{
public:
    // The points in insertion order; a point's index is its vertex number, and
    // origin[k] the caller's index of point k.
    Builder(const std::vector<Point>& points, const std::vector<quint32>& origin)
        : m_p(points), m_origin(origin), m_ghost(static_cast<int>(points.size()))
    {
    }

    // False when all points lie on one line (nothing to triangulate).
    bool Run()
    {
        const int count = m_ghost;
        m_tris.reserve(2 * static_cast<size_t>(count) + 4);
        m_mark.reserve(2 * static_cast<size_t>(count) + 4);
        m_start.assign(static_cast<size_t>(count) + 1, -1);

        // A first triangle of three points not on one line; skipped points come later.
        int j = 1;
        while (j < count && m_p[j].x == m_p[0].x && m_p[j].y == m_p[0].y)
            ++j;
        if (j >= count)
            return false;
        int k = j + 1;
        while (k < count && orient(0, j, k) == 0)
            ++k;
        if (k >= count)
            return false;
        createFirstTriangle(0, j, k);
        for (int i = 1; i < count; ++i) {
            if (i != j && i != k)
                insert(i);
        }
        // Only the triangles are needed from here on.
        std::vector<quint32>().swap(m_mark);
        std::vector<int>().swap(m_start);
        std::vector<int>().swap(m_cavity);
        std::vector<BoundaryEdge>().swap(m_boundary);
        return true;
    }

    // Appends the real triangles in the caller's indices, counter-clockwise, the smallest index first.
    // Needs only the triangles and the origins, so the points may be gone by now.
    void Collect(std::vector<OvIndexTriangle>& output) const
    {
        size_t real = 0;
        for (const Triangle& t : m_tris)
            real += IsGhost(t) ? 0 : 1;
        output.reserve(output.size() + real);
        for (const Triangle& t : m_tris) {
            if (IsGhost(t))
                continue;
            const quint32 a = m_origin[size_t(t.v[0])];
            const quint32 b = m_origin[size_t(t.v[1])];
            const quint32 c = m_origin[size_t(t.v[2])];
            if (a < b && a < c)
                output.push_back(OvIndexTriangle{{a, b, c}});
            else if (b < c)
                output.push_back(OvIndexTriangle{{b, c, a}});
            else
                output.push_back(OvIndexTriangle{{c, a, b}});
        }
    }

private:
    bool IsGhost(const Triangle& t) const { return t.v[0] == m_ghost || t.v[1] == m_ghost || t.v[2] == m_ghost; }

    int orient(int a, int b, int c) const
    {
        return OvExactPredicates::Orient2D(m_p[a].x, m_p[a].y, m_p[b].x, m_p[b].y, m_p[c].x, m_p[c].y);
    }

    bool isGhost(int t) const { return IsGhost(m_tris[t]); }

    // Whether p lies strictly inside the circumcircle of t. For a ghost triangle the
    // "circle" is the open half-plane beyond its hull edge plus the open edge itself.
    bool inCircle(int t, int p) const
    {
        const Triangle& tri = m_tris[t];
        if (tri.v[0] == m_ghost || tri.v[1] == m_ghost || tri.v[2] == m_ghost)
            return beyondHullEdge(tri, p);
        const Point& a = m_p[tri.v[0]];
        const Point& b = m_p[tri.v[1]];
        const Point& c = m_p[tri.v[2]];
        return OvExactPredicates::InCircle(a.x, a.y, b.x, b.y, c.x, c.y, m_p[p].x, m_p[p].y) > 0;
    }

    bool beyondHullEdge(const Triangle& tri, int p) const
    {
        int i = 0;
        while (tri.v[i] != m_ghost)
            ++i;
        const int u = tri.v[next3(i)];
        const int w = tri.v[prev3(i)];
        const int side = orient(u, w, p);
        if (side != 0)
            return side > 0;
        const Point& pu = m_p[u];
        const Point& pw = m_p[w];
        const Point& pp = m_p[p];
        if (pu.x != pw.x)
            return (pp.x > pu.x) != (pp.x > pw.x) && pp.x != pu.x && pp.x != pw.x;
        return (pp.y > pu.y) != (pp.y > pw.y) && pp.y != pu.y && pp.y != pw.y;
    }

    int newTriangle(int a, int b, int c)
    {
        m_tris.push_back(Triangle{{a, b, c}, {-1, -1, -1}});
        m_mark.push_back(0);
        return static_cast<int>(m_tris.size()) - 1;
    }

    void createFirstTriangle(int a, int b, int c)
    {
        if (orient(a, b, c) < 0)
            std::swap(b, c);
        const int ts[4] = {newTriangle(a, b, c), newTriangle(c, b, m_ghost), newTriangle(a, c, m_ghost),
                           newTriangle(b, a, m_ghost)};
        // Each edge of one triangle is the reversed edge of exactly one other.
        for (int t : ts) {
            for (int i = 0; i < 3; ++i) {
                const int u = m_tris[t].v[next3(i)];
                const int w = m_tris[t].v[prev3(i)];
                for (int o : ts) {
                    for (int k = 0; k < 3; ++k) {
                        if (m_tris[o].v[next3(k)] == w && m_tris[o].v[prev3(k)] == u)
                            m_tris[t].n[i] = o;
                    }
                }
            }
        }
        m_last = ts[0];
    }

    // The triangle whose closure holds p, or a ghost triangle whose hull edge p lies strictly beyond.
    int locate(int p) const
    {
        int t = m_last;
        if (isGhost(t)) {
            for (int i = 0; i < 3; ++i) {
                if (m_tris[t].v[i] == m_ghost)
                    t = m_tris[t].n[i];
            }
        }
        // A visibility walk cannot cycle in a Delaunay triangulation; the bound only
        // guards against arithmetic beyond the exact range.
        const size_t limit = m_tris.size() + 16;
        int from = -1;
        for (size_t steps = 0; steps < limit; ++steps) {
            const Triangle& tri = m_tris[t];
            int next = -1;
            for (int k = 0; k < 3; ++k) {
                const int i = static_cast<int>((k + steps) % 3);
                if (tri.n[i] == from)
                    continue;
                if (orient(tri.v[next3(i)], tri.v[prev3(i)], p) < 0) {
                    next = tri.n[i];
                    break;
                }
            }
            if (next < 0 || isGhost(next))
                return next < 0 ? t : next;
            from = t;
            t = next;
        }
        return locateByScan(p);
    }

    int locateByScan(int p) const
    {
        for (size_t t = 0; t < m_tris.size(); ++t) {
            const Triangle& tri = m_tris[t];
            if (IsGhost(tri))
                continue;
            if (orient(tri.v[0], tri.v[1], p) >= 0 && orient(tri.v[1], tri.v[2], p) >= 0 &&
                orient(tri.v[2], tri.v[0], p) >= 0)
                return static_cast<int>(t);
        }
        for (size_t t = 0; t < m_tris.size(); ++t) {
            if (isGhost(static_cast<int>(t)) && inCircle(static_cast<int>(t), p))
                return static_cast<int>(t);
        }
        return -1;
    }

    void insert(int p)
    {
        const int start = locate(p);
        if (start < 0)
            return;
        const Triangle& located = m_tris[start];
        if (!IsGhost(located)) {
            for (int v : located.v) {
                if (m_p[v].x == m_p[p].x && m_p[v].y == m_p[p].y)
                    return; // the same position again; its first occurrence came first
            }
        }

        // The cavity: every triangle whose circumcircle strictly holds p, grown from the start.
        m_stamp += 2;
        const quint32 inside = m_stamp;
        const quint32 outside = m_stamp + 1;
        m_cavity.clear();
        m_boundary.clear();
        m_cavity.push_back(start);
        m_mark[start] = inside;
        for (size_t c = 0; c < m_cavity.size(); ++c) {
            const int t = m_cavity[c];
            for (int i = 0; i < 3; ++i) {
                const int o = m_tris[t].n[i];
                if (m_mark[o] == inside)
                    continue;
                if (m_mark[o] != outside && inCircle(o, p)) {
                    m_mark[o] = inside;
                    m_cavity.push_back(o);
                } else {
                    m_mark[o] = outside;
                    m_boundary.push_back(BoundaryEdge{m_tris[t].v[next3(i)], m_tris[t].v[prev3(i)], o});
                }
            }
        }
        // A star-shaped cavity of c triangles has c + 2 boundary edges; anything else
        // means arithmetic beyond the exact range, and the point is left out.
        if (m_boundary.size() != m_cavity.size() + 2)
            return;

        // Fan the boundary to p, reusing the cavity's slots.
        m_cavity.push_back(newTriangle(-1, -1, -1));
        m_cavity.push_back(newTriangle(-1, -1, -1));
        for (size_t e = 0; e < m_boundary.size(); ++e) {
            const BoundaryEdge& edge = m_boundary[e];
            const int s = m_cavity[e];
            Triangle& tri = m_tris[s];
            tri.v[0] = edge.a;
            tri.v[1] = edge.b;
            tri.v[2] = p;
            tri.n[2] = edge.outer;
            Triangle& outer = m_tris[edge.outer];
            for (int k = 0; k < 3; ++k) {
                if (outer.v[k] != edge.a && outer.v[k] != edge.b)
                    outer.n[k] = s;
            }
            m_start[edge.a] = s;
        }
        for (size_t e = 0; e < m_boundary.size(); ++e) {
            const int s = m_cavity[e];
            const int after = m_start[m_tris[s].v[1]];
            m_tris[s].n[0] = after;
            m_tris[after].n[1] = s;
        }
        m_last = m_cavity.back();
    }

    struct BoundaryEdge
    {
        int a;
        int b;
        int outer;
    };

    const std::vector<Point>& m_p;
    const std::vector<quint32>& m_origin;
    const int m_ghost;
    std::vector<Triangle> m_tris;
    std::vector<quint32> m_mark;
    std::vector<int> m_start;
    std::vector<int> m_cavity;
    std::vector<BoundaryEdge> m_boundary;
    quint32 m_stamp = 0;
    int m_last = 0;
};

bool isFinite(const Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// A hash of an x-y position (both zeros alike): the random part of the insertion order.
quint64 positionHash(const Point& p)
{
    quint64 x;
    quint64 y;
    const double px = p.x == 0.0 ? 0.0 : p.x;
    const double py = p.y == 0.0 ? 0.0 : p.y;
    std::memcpy(&x, &px, sizeof x);
    std::memcpy(&y, &py, sizeof y);
    return splitMix64(splitMix64(x) ^ y);
}

// The caller's indices of the finite points in a biased randomised insertion order:
// rounds of growing size, each sorted along a Hilbert curve, so that walks stay
// short and no input order is a worst case. The order of distinct positions
// depends on the positions alone, never on the input order, so that every input
// order (and the vertex set) gives the same triangles where points are co-circular;
// repeated positions follow their first occurrence. Empty for fewer than three.
template <class XY>
std::vector<quint32> insertionOrder(size_t count, const XY& xy)
{
    size_t finite = 0;
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const Point p = xy(i);
        if (!isFinite(p))
            continue;
        if (finite++ == 0) {
            xMin = xMax = p.x;
            yMin = yMax = p.y;
        }
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    if (finite < 3)
        return {};
    const double cells = static_cast<double>((1u << kHilbertBits) - 1);
    // Halved first, so that a span wider than the largest double stays finite.
    const double xSpan = xMax * 0.5 - xMin * 0.5;
    const double ySpan = yMax * 0.5 - yMin * 0.5;
    const double xScale = xSpan > 0.0 ? cells * 0.5 / xSpan : 0.0;
    const double yScale = ySpan > 0.0 ? cells * 0.5 / ySpan : 0.0;

    struct Key
    {
        quint64 key;
        quint32 index;
    };
    std::vector<Key> keys;
    keys.reserve(finite);
    for (size_t i = 0; i < count; ++i) {
        const Point p = xy(i);
        if (!isFinite(p))
            continue;
        const double fx = std::min(cells, (p.x * 0.5 - xMin * 0.5) * 2.0 * xScale);
        const double fy = std::min(cells, (p.y * 0.5 - yMin * 0.5) * 2.0 * yScale);
        const quint32 hx = static_cast<quint32>(std::max(0.0, fx));
        const quint32 hy = static_cast<quint32>(std::max(0.0, fy));
        const quint64 random = positionHash(p);
        int round = 0;
        while (round < kMaxRound && !(random & (quint64(1) << round)))
            ++round;
        const quint64 roundKey = static_cast<quint64>(kMaxRound - round);
        const quint64 tie = (random >> 34) & ((quint64(1) << 30) - 1);
        keys.push_back(Key{(roundKey << 58) | (static_cast<quint64>(hilbertIndex(hx, hy)) << 30) | tie, quint32(i)});
    }
    radixSort(keys, [](const Key& k) { return k.key; });
    // Equal keys (repeated positions, or rare collisions) go by position, then by index.
    for (size_t begin = 0; begin < keys.size();) {
        size_t end = begin + 1;
        while (end < keys.size() && keys[end].key == keys[begin].key)
            ++end;
        if (end - begin > 1) {
            std::sort(keys.begin() + std::ptrdiff_t(begin), keys.begin() + std::ptrdiff_t(end),
                      [&xy](const Key& a, const Key& b) {
                          const Point pa = xy(a.index);
                          const Point pb = xy(b.index);
                          if (pa.x != pb.x)
                              return pa.x < pb.x;
                          if (pa.y != pb.y)
                              return pa.y < pb.y;
                          return a.index < b.index;
                      });
        }
        begin = end;
    }
    std::vector<quint32> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].index;
    return order;
}

// The exponent of the power of two (an exact factor) that brings coordinates up to
// largest into the range of the exact predicates; 0 when they are in range already.
int exactRangeExponent(double largest)
{
    if (largest == 0.0 || (largest <= kLargeCoordinate && largest >= kSmallCoordinate))
        return 0;
    return -std::ilogb(largest);
}

// Replaces output by the triangulation of the count points that xy gives, as the
// flat interface promises.
template <class XY>
void triangulateIndexed(size_t count, const XY& xy, std::vector<OvIndexTriangle>& output)
{
    // Renumbered in insertion order, so that neighbours in space are neighbours in memory.
    std::vector<quint32> origin = insertionOrder(count, xy);
    std::vector<OvIndexTriangle> result;
    if (!origin.empty()) {
        std::vector<Point> points(origin.size());
        double largest = 0.0;
        for (size_t k = 0; k < origin.size(); ++k) {
            points[k] = xy(origin[k]);
            largest = std::max(largest, std::max(std::fabs(points[k].x), std::fabs(points[k].y)));
        }
        if (const int exponent = exactRangeExponent(largest)) {
            for (Point& p : points)
                p = Point{std::ldexp(p.x, exponent), std::ldexp(p.y, exponent)};
        }
        Builder builder(points, origin);
        if (builder.Run()) {
            // Only the triangles and origins are needed from here on.
            std::vector<Point>().swap(points);
            builder.Collect(result);
        }
    }
    output.swap(result);
}

// A set triangle: its corners in set order and its circumcircle.
struct Corners
{
    quint32 v[3];
    Ov3DPoint centre;
    double radiusSquared;
};

// Computed twice per triangle (for the order, then for the output) rather than
// stored, which keeps the peak memory down. The circle is computed on the corners'
// points scaled by 2^exponent, which keeps huge and tiny coordinates in range.
Corners describe(const OvIndexTriangle& t, const std::vector<Point>& scaled, int exponent)
{
    // Counter-clockwise with the smallest first: in set order when v[1] < v[2],
    // and turned round when they swap.
    Corners c;
    const bool ordered = t.v[1] < t.v[2];
    c.v[0] = t.v[0];
    c.v[1] = ordered ? t.v[1] : t.v[2];
    c.v[2] = ordered ? t.v[2] : t.v[1];
    const Point& a = scaled[c.v[0]];
    const Point& b = scaled[c.v[1]];
    const Point& d = scaled[c.v[2]];
    Ov3DTriangle::ComputeCircumCircle(a.x, a.y, b.x, b.y, d.x, d.y, ordered ? 1 : -1, c.centre, c.radiusSquared);
    if (exponent != 0) {
        c.centre.x = std::ldexp(c.centre.x, -exponent);
        c.centre.y = std::ldexp(c.centre.y, -exponent);
        c.radiusSquared = std::ldexp(c.radiusSquared, -2 * exponent);
    }
    return c;
}

} // namespace

bool OvDelaunayTracer::Triangulate(const std::vector<Ov3DPoint>& points, std::vector<OvIndexTriangle>& triangles) const
{
    if (points.size() > kMaxVertices)
        return false;
    try {
        triangulateIndexed(points.size(), [&points](size_t i) { return Point{points[i].x, points[i].y}; }, triangles);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool OvDelaunayTracer::Triangulate(const Ov3DVertexSet& vertices, Ov3DTriangleSet& output) const
{
    if (vertices.size() < 3)
        return true;
    if (vertices.size() > kMaxVertices)
        return false;
    try {
        std::vector<const Ov3DVertex*> corners;
        corners.reserve(vertices.size());
        for (const Ov3DVertex& v : vertices)
            corners.push_back(&v);
        std::vector<OvIndexTriangle> triangles;
        triangulateIndexed(
            corners.size(), [&corners](size_t i) { return Point{corners[i]->GetX(), corners[i]->GetY()}; },
            triangles);
        return ToTriangleSet(corners, triangles, output);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool OvDelaunayTracer::ToTriangleSet(const std::vector<const Ov3DVertex*>& corners,
                                     const std::vector<OvIndexTriangle>& triangles, Ov3DTriangleSet& output) const
{
    try {
        // The corners' points side by side, which the circles read far faster than the vertices.
        std::vector<Point> scaled(corners.size());
        double largest = 0.0;
        for (size_t i = 0; i < corners.size(); ++i) {
            scaled[i] = Point{corners[i]->GetX(), corners[i]->GetY()};
            if (isFinite(scaled[i]))
                largest = std::max(largest, std::max(std::fabs(scaled[i].x), std::fabs(scaled[i].y)));
        }
        const int exponent = exactRangeExponent(largest);
        if (exponent != 0) {
            for (Point& p : scaled)
                p = Point{std::ldexp(p.x, exponent), std::ldexp(p.y, exponent)};
        }

        // The output order: by centre x, then by centre y within runs of one x.
        struct Rank
        {
            quint64 key;
            quint32 index;
        };
        std::vector<Rank> ranks(triangles.size());
        for (size_t i = 0; i < triangles.size(); ++i)
            ranks[i] = Rank{orderKey(describe(triangles[i], scaled, exponent).centre.x), quint32(i)};
        radixSort(ranks, [](const Rank& r) { return r.key; });
        std::vector<std::pair<double, quint32>> run;
        for (size_t begin = 0; begin < ranks.size();) {
            size_t end = begin + 1;
            while (end < ranks.size() && ranks[end].key == ranks[begin].key)
                ++end;
            if (end - begin > 1) {
                run.clear();
                for (size_t i = begin; i < end; ++i)
                    run.emplace_back(describe(triangles[ranks[i].index], scaled, exponent).centre.y, ranks[i].index);
                std::stable_sort(run.begin(), run.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                for (size_t i = begin; i < end; ++i)
                    ranks[i].index = run[i - begin].second;
            }
            begin = end;
        }

        // Built in order, so every insertion lands at the end; the output changes only
        // once all triangles exist.
        Ov3DTriangleSet sorted;
        for (const Rank& r : ranks) {
            const Corners c = describe(triangles[r.index], scaled, exponent);
            sorted.insert(sorted.end(),
                          Ov3DTriangle(corners[c.v[0]], corners[c.v[1]], corners[c.v[2]], c.centre, c.radiusSquared));
        }
        if (output.empty())
            output.swap(sorted);
        else
            output.merge(sorted);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void OvDelaunayTracer::TrianglesToEdges(const Ov3DTriangleSet& triangles, Ov3DEdgeSet& edges) const
{
    for (const Ov3DTriangle& t : triangles) {
        HandleEdge(t.GetVertex(0), t.GetVertex(1), edges);
        HandleEdge(t.GetVertex(1), t.GetVertex(2), edges);
        HandleEdge(t.GetVertex(2), t.GetVertex(0), edges);
    }
}

void OvDelaunayTracer::HandleEdge(const Ov3DVertex* p0, const Ov3DVertex* p1, Ov3DEdgeSet& edges) const
{
    edges.insert(Ov3DEdge::Normalized(p0, p1));
}
