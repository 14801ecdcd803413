/*
 * Tests Delaunay triangulation through its vertex-set and flat-index interfaces, and the data
 * object that stores points and builds triangles from them. The judge is checkDelaunay(): it turns
 * coordinates into exact integers with ExactFrame and BigInt, so the signs of its orientation and
 * circle tests carry no rounding error, and it compares the triangles with a convex hull it
 * computes itself. Point generators use fixed seeds, so repeated runs of one build see the same
 * input. Triangles point into the vertex set they were made from, so a set has to outlive its
 * output. Tests of the data object create an OvTestProject first, which installs a current
 * project.
 */
#include "Ov3DTriangle.h"
#include "OvDataMsgRoute.h"
#include "OvDataTestFixture.h"
#include "OvDelaunayTracer.h"
#include "OvDelaunayTriangle.h"
#include "OvDelaunayTriangleInfo.h"
#include "OvProject.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

// Signed integers of up to 5120 bits: the checker's own exact arithmetic,
// independent of the predicates under test. The limbs live inline, so the checker
// allocates nothing (which keeps it fast under the sanitizers).
class BigInt
{
public:
    // inCircle() multiplies four coordinate differences, so a coordinate may use about a quarter
    // of the capacity. The largest one here, 9e250, takes 834 bits, and four such factors about
    // 3340.
    static constexpr int kLimbs = 160;

    BigInt() = default;
    explicit BigInt(std::int64_t v) : m_negative(v < 0)
    {
        // Negating in unsigned arithmetic also works for the smallest int64, whose negative does
        // not fit the signed type. Limbs are stored lowest first: 2^32 + 5 becomes {5, 1}.
        std::uint64_t m = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
        while (m) {
            push(std::uint32_t(m));
            m >>= 32;
        }
    }
    // Multiplies by 2^bits: whole limbs go in as zeros, the remaining bits are shifted with a
    // carry. Shifting 1 by 35 gives one zero limb, then 1 << 3, so {0, 8}. bits must not be
    // negative.
    BigInt shifted(int bits) const
    {
        BigInt r;
        r.m_negative = m_negative;
        for (int i = 0; i < bits / 32; ++i)
            r.push(0);
        std::uint32_t carry = 0;
        const int s = bits % 32;
        for (int i = 0; i < m_size; ++i) {
            // With s = 0 the carry would need a shift by 32, which is undefined for a 32-bit limb,
            // hence the separate case here and on the next line.
            r.push(s ? (m_limbs[i] << s) | carry : m_limbs[i]);
            carry = s ? m_limbs[i] >> (32 - s) : 0;
        }
        if (carry)
            r.push(carry);
        // Shifting zero leaves only the zero limbs pushed above; trimming turns them back into the
        // empty form that sign() takes for zero.
        r.trim();
        return r;
    }
    int sign() const { return m_size == 0 ? 0 : (m_negative ? -1 : 1); }
    BigInt operator-() const
    {
        BigInt r = *this;
        r.m_negative = !r.m_negative;
        // Clears the sign again when the value is zero, so there is no negative zero.
        r.trim();
        return r;
    }
    BigInt operator+(const BigInt& o) const
    {
        if (m_negative == o.m_negative) {
            BigInt r = addMagnitudes(*this, o);
            r.m_negative = m_negative;
            r.trim();
            return r;
        }
        const int c = compareMagnitudes(*this, o);
        if (c == 0)
            return BigInt();
        // With unlike signs the smaller magnitude is taken from the larger, and the larger one
        // gives the sign: 3 + (-5) computes 5 - 3 and takes the sign of -5, giving -2.
        BigInt r = c > 0 ? subMagnitudes(*this, o) : subMagnitudes(o, *this);
        r.m_negative = c > 0 ? m_negative : o.m_negative;
        r.trim();
        return r;
    }
    BigInt operator-(const BigInt& o) const { return *this + (-o); }
    BigInt operator*(const BigInt& o) const
    {
        BigInt r;
        if (m_size == 0 || o.m_size == 0)
            return r;
        // Tests the longest length the product can have before a limb is written, so the loops
        // below stay inside the array.
        if (m_size + o.m_size > kLimbs)
            qFatal("BigInt capacity exceeded");
        r.m_size = m_size + o.m_size;
        std::fill(r.m_limbs, r.m_limbs + r.m_size, 0u);
        for (int i = 0; i < m_size; ++i) {
            std::uint64_t carry = 0;
            for (int j = 0; j < o.m_size; ++j) {
                // This cannot overflow: with all three limbs and the carry at 2^32 - 1 the sum is
                // exactly 2^64 - 1.
                const std::uint64_t cur = r.m_limbs[i + j] + std::uint64_t(m_limbs[i]) * o.m_limbs[j] + carry;
                r.m_limbs[i + j] = std::uint32_t(cur);
                carry = cur >> 32;
            }
            // No earlier row has reached this limb, so the carry is assigned instead of added.
            r.m_limbs[i + o.m_size] = std::uint32_t(carry);
        }
        r.m_negative = m_negative != o.m_negative;
        r.trim();
        return r;
    }
    bool operator==(const BigInt& o) const { return (*this - o).sign() == 0; }

private:
    void push(std::uint32_t limb)
    {
        if (m_size == kLimbs)
            qFatal("BigInt capacity exceeded");
        m_limbs[m_size++] = limb;
    }
    // Restores the form the other methods rely on: the top limb is not zero, and zero has no limbs
    // and no sign. Code that builds a result limb by limb has to end with this.
    void trim()
    {
        while (m_size > 0 && m_limbs[m_size - 1] == 0)
            --m_size;
        if (m_size == 0)
            m_negative = false;
    }
    static int compareMagnitudes(const BigInt& a, const BigInt& b)
    {
        // More limbs means a larger value only because both numbers are trimmed.
        if (a.m_size != b.m_size)
            return a.m_size < b.m_size ? -1 : 1;
        for (int i = a.m_size; i-- > 0;) {
            if (a.m_limbs[i] != b.m_limbs[i])
                return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
        }
        return 0;
    }
    static BigInt addMagnitudes(const BigInt& a, const BigInt& b)
    {
        BigInt r;
        std::uint64_t carry = 0;
        for (int i = 0; i < std::max(a.m_size, b.m_size); ++i) {
            // The 64-bit carry comes first, so the whole sum is computed in 64 bits; it is at most
            // 2^33 - 1.
            const std::uint64_t cur = carry + (i < a.m_size ? a.m_limbs[i] : 0) + (i < b.m_size ? b.m_limbs[i] : 0);
            r.push(std::uint32_t(cur));
            carry = cur >> 32;
        }
        if (carry)
            r.push(std::uint32_t(carry));
        return r;
    }
    // |a| - |b| for |a| >= |b|.
    static BigInt subMagnitudes(const BigInt& a, const BigInt& b)
    {
        BigInt r;
        std::int64_t borrow = 0;
        for (int i = 0; i < a.m_size; ++i) {
            // A negative difference borrows 2^32 from the next limb. For {0, 1} - {1} the first
            // limb becomes 2^32 - 1 and the second 1 - 1 = 0; operator+ trims such a zero at the
            // top.
            std::int64_t cur = std::int64_t(a.m_limbs[i]) - borrow - (i < b.m_size ? b.m_limbs[i] : 0);
            borrow = cur < 0 ? 1 : 0;
            if (cur < 0)
                cur += std::int64_t(1) << 32;
            r.push(std::uint32_t(cur));
        }
        return r;
    }

    bool m_negative = false;
    int m_size = 0;
    std::uint32_t m_limbs[kLimbs] = {};
};

struct ExactPoint
{
    BigInt x;
    BigInt y;
};

// Every coordinate of a point set as an integer, all scaled by one power of two.
class ExactFrame
{
public:
    // Finds the shift that makes even the smallest nonzero coordinate an integer. For 0.75 ilogb
    // is -1, so the shift is 53. When all values are large the shift stays 0. One common scale
    // leaves the signs of orient() and inCircle() unchanged. Vertices must be finite.
    explicit ExactFrame(const std::vector<const Ov3DVertex*>& vertices)
    {
        for (const Ov3DVertex* v : vertices) {
            for (double d : {v->GetX(), v->GetY()}) {
                // Zero has no exponent to measure and is an integer under any scale.
                if (d != 0.0)
                    m_shift = std::max(m_shift, 53 - std::ilogb(d) - 1);
            }
        }
    }
    ExactPoint operator()(const Ov3DVertex* v) const { return ExactPoint{convert(v->GetX()), convert(v->GetY())}; }

private:
    // Exact, without rounding: frexp gives a fraction of 0.5 up to 1 in magnitude, and 53 bits
    // hold all its digits. The final shift is not negative for a vertex the frame was built from,
    // which shifted() requires; another vertex with a smaller coordinate could break that.
    BigInt convert(double d) const
    {
        if (d == 0.0)
            return BigInt();
        int e = 0;
        const double m = std::frexp(d, &e);
        const auto mantissa = static_cast<std::int64_t>(std::ldexp(m, 53));
        return BigInt(mantissa).shifted(e - 53 + m_shift);
    }
    int m_shift = 0;
};

// Twice the signed area of the triangle, positive when a, b, c run counter-clockwise. For (0, 0),
// (4, 0), (1, 3) it is 4 * 3 - 0 * 1 = 12.
BigInt orient(const ExactPoint& a, const ExactPoint& b, const ExactPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Positive when d lies inside the circle through a, b, c (counter-clockwise).
BigInt inCircle(const ExactPoint& a, const ExactPoint& b, const ExactPoint& c, const ExactPoint& d)
{
    // Moving d to the origin leaves a 3 x 3 determinant, expanded below along the squared
    // distances. For a, b, c = (1, 0), (0, 1), (-1, 0) and d = (0, 0) the result is 1 + 0 + 1 = 2,
    // so d is inside. Clockwise corners would flip the sign.
    const BigInt adx = a.x - d.x, ady = a.y - d.y;
    const BigInt bdx = b.x - d.x, bdy = b.y - d.y;
    const BigInt cdx = c.x - d.x, cdy = c.y - d.y;
    const BigInt al = adx * adx + ady * ady;
    const BigInt bl = bdx * bdx + bdy * bdy;
    const BigInt cl = cdx * cdx + cdy * cdy;
    return al * (bdx * cdy - cdx * bdy) + bl * (cdx * ady - adx * cdy) + cl * (adx * bdy - bdx * ady);
}

// Checks that triangles are a Delaunay triangulation of the finite vertices of set:
// every vertex used, the convex hull covered exactly once, every edge locally
// Delaunay (which makes it globally so), and Euler's count of triangles. Returns
// the first fault found, or an empty text.
QString checkDelaunay(const Ov3DVertexSet& set, const Ov3DTriangleSet& triangles)
{
    std::vector<const Ov3DVertex*> vertices;
    std::map<const Ov3DVertex*, int> index;
    for (const Ov3DVertex& v : set) {
        if (!std::isfinite(v.GetX()) || !std::isfinite(v.GetY()))
            continue;
        // Keyed by address, since corners have to be the set's own elements. Numbers follow the
        // set's order, which the corner order check further down uses.
        index[&v] = int(vertices.size());
        vertices.push_back(&v);
    }
    const ExactFrame frame(vertices);
    std::vector<ExactPoint> exact;
    for (const Ov3DVertex* v : vertices)
        exact.push_back(frame(v));
    const int n = int(vertices.size());

    // The hull with every point on its boundary, counter-clockwise (monotone chain).
    std::vector<int> sorted(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        sorted[size_t(i)] = i;
    // Sorts by exact coordinates. The set's own order treats nearly equal x as equal, and the
    // chain below needs a strict left-to-right order.
    std::sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        const Ov3DVertex* p = vertices[size_t(a)];
        const Ov3DVertex* q = vertices[size_t(b)];
        return p->GetX() != q->GetX() ? p->GetX() < q->GetX() : p->GetY() < q->GetY();
    });
    bool allCollinear = true;
    for (int i = 2; i < n && allCollinear; ++i)
        allCollinear = orient(exact[size_t(sorted[0])], exact[size_t(sorted[1])], exact[size_t(i)]).sign() == 0;
    // Such points enclose no area, so the only correct output is an empty one. The hull code below
    // relies on this early exit.
    if (n < 3 || allCollinear)
        return triangles.empty() ? QString() : QStringLiteral("triangles for points on one line");
    std::vector<int> hull;
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass builds the lower chain from left to right, the second the upper chain
        // from right to left. start keeps the second pass from removing points of the first.
        const size_t start = hull.size();
        for (int k = 0; k < n; ++k) {
            const int i = pass == 0 ? sorted[size_t(k)] : sorted[size_t(n - 1 - k)];
            // Only clockwise turns are removed. A point on a straight side has orientation 0 and
            // stays, because the triangulation has an outer edge on either side of it: (1, 0)
            // between (0, 0) and (2, 0) remains.
            while (hull.size() >= start + 2 &&
                   orient(exact[size_t(hull[hull.size() - 2])], exact[size_t(hull.back())], exact[size_t(i)]).sign() <
                       0)
                hull.pop_back();
            hull.push_back(i);
        }
        // The last point of one pass is the first of the other, so it is dropped here.
        hull.pop_back();
    }
    std::set<std::pair<int, int>> hullEdges;
    for (size_t i = 0; i < hull.size(); ++i)
        hullEdges.insert({hull[i], hull[(i + 1) % hull.size()]});
    BigInt hullArea;
    // A fan of triangles from hull[0] sums twice the hull's area, the same measure that is summed
    // over the triangles below.
    for (size_t i = 1; i + 1 < hull.size(); ++i)
        hullArea = hullArea + orient(exact[size_t(hull[0])], exact[size_t(hull[i])], exact[size_t(hull[i + 1])]);

    std::map<std::pair<int, int>, int> opposite; // directed edge -> third vertex
    std::vector<bool> used(size_t(n), false);
    BigInt area;
    for (const Ov3DTriangle& t : triangles) {
        int v[3];
        for (int k = 0; k < 3; ++k) {
            const auto it = index.find(t.GetVertex(k));
            if (it == index.end())
                return QStringLiteral("a corner is not an element of the vertex set");
            v[k] = it->second;
            used[size_t(v[k])] = true;
        }
        // Strict comparison also rejects a triangle that names one vertex twice.
        if (!(v[0] < v[1] && v[1] < v[2]))
            return QStringLiteral("corners out of vertex order");
        BigInt twiceArea = orient(exact[size_t(v[0])], exact[size_t(v[1])], exact[size_t(v[2])]);
        if (twiceArea.sign() == 0)
            return QStringLiteral("a triangle without area");
        // Corners come in vertex order, which can be clockwise. Swapping two makes the triangle
        // counter-clockwise, so areas add up with one sign and the triangle lies left of each of
        // its directed edges.
        if (twiceArea.sign() < 0) {
            std::swap(v[1], v[2]);
            twiceArea = -twiceArea;
        }
        area = area + twiceArea;
        for (int k = 0; k < 3; ++k) {
            // Neighbours run along their common edge in opposite directions, so a directed edge
            // can occur once at most. A repeated triangle is caught here too.
            if (!opposite.emplace(std::make_pair(v[k], v[(k + 1) % 3]), v[(k + 2) % 3]).second)
                return QStringLiteral("two triangles on one side of an edge");
        }
    }
    for (int i = 0; i < n; ++i) {
        if (!used[size_t(i)])
            return QStringLiteral("vertex (%1, %2) is not a corner")
                .arg(vertices[size_t(i)]->GetX())
                .arg(vertices[size_t(i)]->GetY());
    }
    std::set<std::pair<int, int>> boundary;
    for (const auto& e : opposite) {
        const auto back = opposite.find({e.first.second, e.first.first});
        // An edge whose reverse is absent has a triangle on one side only. Its direction is
        // counter-clockwise, as in hullEdges, so the two sets can be compared directly.
        if (back == opposite.end()) {
            boundary.insert(e.first);
            continue;
        }
        // Tests the neighbour's far corner against this triangle's circle. Zero is accepted: four
        // corners of a square share one circle and either diagonal is valid.
        if (inCircle(exact[size_t(e.first.first)], exact[size_t(e.first.second)], exact[size_t(e.second)],
                     exact[size_t(back->second)])
                .sign() > 0)
            return QStringLiteral("a point inside a circumcircle");
    }
    if (boundary != hullEdges)
        return QStringLiteral("the outer edges (%1) are not the hull (%2)").arg(boundary.size()).arg(hullEdges.size());
    // Twice the area on both sides, compared exactly, so an overlap or a gap of any size shows.
    if (!(area == hullArea))
        return QStringLiteral("the triangles do not cover the hull exactly once");
    // The hull count includes points along straight sides. A 40 x 40 lattice has 1600 points, 156
    // of them on the hull: 3200 - 156 - 2 = 3042, which is 2 * 39 * 39.
    if (qint64(triangles.size()) != 2 * qint64(n) - qint64(hull.size()) - 2)
        return QStringLiteral("%1 triangles, Euler says %2").arg(triangles.size()).arg(2 * n - int(hull.size()) - 2);
    return QString();
}

using Points = std::vector<Ov3DPoint>;

// Of points that the vertex order treats as equal, the first inserted stays and later ones are
// dropped, along with their z.
Ov3DVertexSet toSet(const Points& points)
{
    Ov3DVertexSet set;
    for (const Ov3DPoint& p : points)
        set.insert(Ov3DVertex(p));
    return set;
}

// z is the point's index, so points can be told apart by z as well.
Points randomPoints(int count, double scale, unsigned seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0.0, scale);
    Points points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(u(rng), u(rng), double(i));
    return points;
}

// With exact coordinates the four corners of a cell lie on one circle, so each cell is a tie
// between two diagonals. A single column gives points on one vertical line.
Points lattice(int nx, int ny, double step, double x0, double y0)
{
    Points points;
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j)
            points.emplace_back(x0 + i * step, y0 + j * step, double(i * j));
    }
    return points;
}

using Position = std::pair<double, double>;
using Corners = std::array<Position, 3>;

// Sorting makes the result independent of corner order, so triangles from the two interfaces can
// be compared. z is left out.
Corners sortedCorners(Position a, Position b, Position c)
{
    Corners corners{a, b, c};
    std::sort(corners.begin(), corners.end());
    return corners;
}

Position positionOf(const Ov3DVertex* v)
{
    return {v->GetX(), v->GetY()};
}

std::vector<Corners> positionsOf(const Ov3DTriangleSet& triangles)
{
    std::vector<Corners> list;
    for (const Ov3DTriangle& t : triangles)
        list.push_back(
            sortedCorners(positionOf(t.GetVertex(0)), positionOf(t.GetVertex(1)), positionOf(t.GetVertex(2))));
    std::sort(list.begin(), list.end());
    return list;
}

std::vector<Corners> positionsOf(const Points& points, const std::vector<OvIndexTriangle>& triangles)
{
    std::vector<Corners> list;
    for (const OvIndexTriangle& t : triangles) {
        const Ov3DPoint& a = points[t.v[0]];
        const Ov3DPoint& b = points[t.v[1]];
        const Ov3DPoint& c = points[t.v[2]];
        list.push_back(sortedCorners({a.x, a.y}, {b.x, b.y}, {c.x, c.y}));
    }
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// Qt Test needs this to carry Points in a data column, and the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Points)

class TestDelaunay : public QObject
{
    Q_OBJECT

private slots:
    void triangulationIsDelaunay_data()
    {
        QTest::addColumn<Points>("points");
        QTest::addColumn<int>("triangles"); // -1: not known in advance

        QTest::newRow("three points") << Points{{0, 0, 1}, {4, 0, 2}, {1, 3, 3}} << 1;
        QTest::newRow("square") << Points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}} << 2;
        QTest::newRow("random") << randomPoints(2500, 1000.0, 1) << -1;
        // Near 4.9 million neighbouring doubles are about 1e-9 apart, so the differences between
        // points have far fewer exact digits than near the origin.
        QTest::newRow("random far from the origin") << [] {
            Points p = randomPoints(1500, 100.0, 2);
            for (Ov3DPoint& q : p) {
                q.x += 512345.0;
                q.y += 4876543.0;
            }
            return p;
        }() << -1;
        QTest::newRow("small integers with repeats") << [] {
            std::mt19937 rng(3);
            std::uniform_int_distribution<int> u(0, 40);
            Points p;
            // There are only 41 * 41 = 1681 positions for 3000 points, so repeats are certain.
            for (int i = 0; i < 3000; ++i)
                p.emplace_back(u(rng), u(rng), i);
            return p;
        }() << -1;
        QTest::newRow("lattice") << lattice(40, 40, 1.0, 0.0, 0.0) << 2 * 39 * 39;
        // Steps of 0.1 are rounded, but a column shares one x and a row one y. The hull's sides
        // therefore stay straight and the count is known: 29 * 24 cells with two triangles each.
        QTest::newRow("lattice of tenths far away") << lattice(30, 25, 0.1, 600000.0, 5400000.0) << 2 * 29 * 24;
        // Rounding after the rotation moves points slightly off the sides, so the number of hull
        // points, and with it the number of triangles, is not known in advance.
        QTest::newRow("rotated lattice") << [] {
            Points p;
            const double c = std::cos(0.3), s = std::sin(0.3);
            for (const Ov3DPoint& q : lattice(35, 35, 1.0, 0.0, 0.0))
                p.emplace_back(q.x * c - q.y * s, q.x * s + q.y * c, q.z);
            return p;
        }() << -1;
        QTest::newRow("collinear runs") << [] {
            Points p;
            for (int i = 0; i < 300; ++i) {
                p.emplace_back(i * 0.5, 0.0, 0);         // along the hull
                p.emplace_back(i * 0.5, 0.25 * i, 0);    // a diagonal through the inside
                p.emplace_back(75.0, i * 0.5, 0);        // a vertical line
                p.emplace_back(0.1 * i, 0.1 * i + 3, 0); // a line with inexact steps
            }
            Points r = randomPoints(200, 150.0, 4);
            p.insert(p.end(), r.begin(), r.end());
            return p;
        }() << -1;
        QTest::newRow("points on one circle") << [] {
            // 5525^2 is a sum of two squares in many ways: exactly co-circular integers.
            Points p{{0, 0, 0}};
            for (int a = 0; a <= 5525; ++a) {
                const int b2 = 5525 * 5525 - a * a;
                // The root is rounded and then checked in integers, so only points exactly on the
                // circle are taken. 5525 squared is 30525625, which fits an int.
                const int b = int(std::lround(std::sqrt(double(b2))));
                if (b * b != b2)
                    continue;
                for (int sx : {-1, 1}) {
                    for (int sy : {-1, 1})
                        p.emplace_back(sx * a, sy * b, 0);
                }
            }
            return p;
        }() << -1;
        QTest::newRow("duplicates") << [] {
            Points base = randomPoints(800, 10.0, 5);
            Points p;
            for (const Ov3DPoint& q : base) {
                p.push_back(q);
                p.emplace_back(q.x, q.y, q.z + 1);         // the same position
                // From x = 1 upwards the addition is rounded away and gives the same position
                // again; only smaller x give one that differs.
                p.emplace_back(q.x + 1e-16, q.y, q.z + 2); // within the vertex tolerance
            }
            return p;
        }() << -1;
        QTest::newRow("near duplicates") << [] {
            Points p;
            for (const Ov3DPoint& q : randomPoints(700, 1000.0, 6)) {
                const double x = q.x + 1e6;
                const double y = q.y + 1e6;
                p.emplace_back(x, y, 0);
                // Near 1e6 the next double is about 1.2e-10 away, so each base point becomes a
                // corner of a tiny triangle among neighbours many units away.
                p.emplace_back(std::nextafter(x, 2e6), y, 0);
                p.emplace_back(x, std::nextafter(y, 2e6), 0);
            }
            return p;
        }() << -1;
        QTest::newRow("clusters of very different spread") << [] {
            // The spacing of 1e-9 stands beside points spread over 1e4, thirteen orders of
            // magnitude in one input.
            Points p = lattice(12, 12, 1e-9, 10.0, 10.0);
            Points r = randomPoints(400, 1e4, 7);
            p.insert(p.end(), r.begin(), r.end());
            return p;
        }() << -1;
        QTest::newRow("huge coordinates") << [] {
            Points p = randomPoints(600, 1.0, 8);
            for (Ov3DPoint& q : p) {
                // The square of 1e200 is beyond the range of a double, so a circle test that works
                // on unscaled doubles would end in infinities.
                q.x *= 1e200;
                q.y *= 1e200;
            }
            for (const Ov3DPoint& q : lattice(10, 10, 1e250, 0.0, 0.0))
                p.push_back(q);
            return p;
        }() << -1;
        // All x lie within the vertex tolerance, so the order is by y alone.
        QTest::newRow("tiny coordinates") << [] {
            Points p = randomPoints(500, 1.0, 12);
            for (Ov3DPoint& q : p) {
                // Products of two such values underflow to zero in doubles, so unscaled
                // orientation tests would find every triple collinear.
                q.x *= 1e-200;
                q.y *= 1e-200;
            }
            return p;
        }() << -1;
        // The four finite points are the corners of a unit square, which gives two triangles.
        QTest::newRow("non-finite points left out")
            << Points{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {NAN, 0.5, 0}, {0.5, INFINITY, 0}, {1, 1, 0}} << 2;
        QTest::newRow("one line") << Points{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {5, 5, 0}, {-3, -3, 0}} << 0;
        QTest::newRow("one vertical line") << lattice(1, 50, 1.0, 3.0, 0.0) << 0;
    }

    void triangulationIsDelaunay()
    {
        QFETCH(Points, points);
        QFETCH(int, triangles);
        const Ov3DVertexSet set = toSet(points);
        Ov3DTriangleSet output;
        QVERIFY(OvDelaunayTracer().Triangulate(set, output));
        const QString fault = checkDelaunay(set, output);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        if (triangles >= 0)
            QCOMPARE(int(output.size()), triangles);
        // Ordered by circumcentre, which is a number for every triangle.
        for (const Ov3DTriangle& t : output)
            QVERIFY(!std::isnan(t.GetCentre().x) && !std::isnan(t.GetCentre().y));
        // Walks the container with operator<, which a centre that is not a number would make
        // meaningless.
        QVERIFY(std::is_sorted(output.begin(), output.end()));
    }

    // Small sets on a coarse grid: the first triangle's search, repeated points and
    // points on the hull's lines in every order.
    void manySmallDegenerateSets()
    {
        std::mt19937 rng(13);
        for (int round = 0; round < 600; ++round) {
            // Sizes run from 3 to 14 and spans from 1 to 4. With span 1 there are only four
            // positions, so a set can shrink to fewer than three vertices or to one line;
            // checkDelaunay() then expects no triangles.
            const int size = 3 + round % 12;
            const int span = 1 + round % 4;
            std::uniform_int_distribution<int> u(0, span);
            Points points;
            // Every fifth round doubles y, which turns the square cells into 1 x 2 rectangles.
            for (int i = 0; i < size; ++i)
                points.emplace_back(u(rng), round % 5 == 0 ? 2 * u(rng) : u(rng), i);
            const Ov3DVertexSet set = toSet(points);
            Ov3DTriangleSet output;
            QVERIFY(OvDelaunayTracer().Triangulate(set, output));
            const QString fault = checkDelaunay(set, output);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(fault)));
        }
    }

    void fewerThanThreeVerticesChangeNothing()
    {
        const Ov3DVertexSet other = toSet({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        Ov3DTriangleSet output;
        QVERIFY(OvDelaunayTracer().Triangulate(other, output));
        QCOMPARE(output.size(), size_t(1));
        // Two distinct vertices: (0, 5) and (1e-16, 5) are one.
        const Ov3DVertexSet two = toSet({{0, 5, 1}, {1e-16, 5, 2}, {3, 5, 3}});
        QCOMPARE(two.size(), size_t(2));
        // The vertex inserted first is kept, so z is 1 and not 2.
        QCOMPARE(two.begin()->GetZ(), 1.0);
        // Too few vertices is a success, not an error, and the triangle already in output stays.
        QVERIFY(OvDelaunayTracer().Triangulate(two, output));
        QCOMPARE(output.size(), size_t(1));
        // A second call adds a second copy of every triangle.
        QVERIFY(OvDelaunayTracer().Triangulate(other, output));
        QCOMPARE(output.size(), size_t(2));
    }

    void vertexOrder()
    {
        QVERIFY(Ov3DVertex(0, 1) < Ov3DVertex(0, 2));
        QVERIFY(!(Ov3DVertex(0, 2) < Ov3DVertex(0, 1)));
        QVERIFY(Ov3DVertex(1, 9) < Ov3DVertex(2, -9));
        // Neither vertex comes before the other, so a set holds only one of them. The last check
        // below shows y deciding when x counts as equal.
        QVERIFY(!(Ov3DVertex(5e-16, 1) < Ov3DVertex(0, 1)));
        QVERIFY(!(Ov3DVertex(0, 1) < Ov3DVertex(5e-16, 1)));
        QVERIFY(Ov3DVertex(5e-16, 1) < Ov3DVertex(0, 2));
    }

    void circumcircles()
    {
        const Ov3DVertex v[3] = {Ov3DVertex(0, 0), Ov3DVertex(2, 0), Ov3DVertex(0, 2)};
        const Ov3DTriangle t(v);
        // The right angle is at (0, 0), so the centre is the middle of the opposite side, (1, 1),
        // and the squared radius is 1 + 1 = 2.
        QCOMPARE(t.GetCentre().x, 1.0);
        QCOMPARE(t.GetCentre().y, 1.0);
        QCOMPARE(t.GetCentre().z, 0.0);
        QCOMPARE(t.GetSquaredRadius(), 2.0);
        QCOMPARE(t.GetVertex(2), &v[2]);

        // In or on the circle counts, strictly.
        const Ov3DVertexSet probes = toSet({{2, 2, 0}, {2.0000001, 2, 0}, {1, 1, 0}});
        auto on = probes.find(Ov3DVertex(2, 2));
        // Its squared distance from (1, 1) is about 2.0000002, just over the squared radius, while
        // (2, 2) has exactly 2.
        auto beyond = probes.find(Ov3DVertex(2.0000001, 2));
        QVERIFY(t.CCEncompasses(on));
        QVERIFY(!t.CCEncompasses(beyond));
        QVERIFY(t.CCEncompasses(probes.find(Ov3DVertex(1, 1))));

        // Centre (1, 0), radius 1: the right end of the circle is x = 2, not yet left of x = 2.
        const Ov3DVertex w[3] = {Ov3DVertex(0, 0), Ov3DVertex(2, 0), Ov3DVertex(1, 1)};
        const Ov3DTriangle u(&w[0], &w[1], &w[2]);
        QCOMPARE(u.GetRadius(), 1.0);
        QVERIFY(!u.IsLeftOf(on));
        QVERIFY(u.IsLeftOf(beyond));

        // Collinear on a horizontal line: the middle chosen by the replacement rule.
        const Ov3DVertex h[3] = {Ov3DVertex(0, 4), Ov3DVertex(1, 4), Ov3DVertex(3, 4)};
        // The result depends on the order of the corners: 0, 1, 3 gives 1.5, the middle of 0 and
        // 3, while 3, 1, 0 gives 0.5, the middle of 1 and 0.
        QCOMPARE(Ov3DTriangle(&h[0], &h[1], &h[2]).GetCentre().x, 1.5);
        QCOMPARE(Ov3DTriangle(&h[2], &h[1], &h[0]).GetCentre().x, 0.5);
        QCOMPARE(Ov3DTriangle(&h[2], &h[1], &h[0]).GetCentre().y, 4.0);

        // A sliver keeps its true, far centre.
        const Ov3DVertex s[3] = {Ov3DVertex(0, 0), Ov3DVertex(1, 1e-8), Ov3DVertex(2, 0)};
        const Ov3DTriangle sliver(s);
        QVERIFY(std::fabs(sliver.GetCentre().x - 1.0) < 1e-6);
        // The centre (1, k) must be equally far from (0, 0) and (1, 1e-8), so 1 + k^2 = (k -
        // 1e-8)^2, which puts k at about -5e7.
        QVERIFY(std::fabs(sliver.GetCentre().y / -5e7 - 1.0) < 1e-9);

        // Far beyond the range the tracer computes in, the circle comes back at the true scale.
        const Ov3DVertexSet huge = toSet({{1e40, 1e40, 0}, {3e40, 1e40, 0}, {1e40, 3e40, 0}});
        Ov3DTriangleSet traced;
        QVERIFY(OvDelaunayTracer().Triangulate(huge, traced));
        QCOMPARE(int(traced.size()), 1);
        // The legs are 2e40 long and meet at (1e40, 1e40), so the centre is (2e40, 2e40) and the
        // squared radius 1e80 + 1e80.
        QVERIFY(std::fabs(traced.begin()->GetSquaredRadius() / 2e80 - 1.0) < 1e-12);
        QVERIFY(std::fabs(traced.begin()->GetCentre().y / 2e40 - 1.0) < 1e-12);

        // Ordered by centre x, then centre y.
        const Ov3DVertex q[3] = {Ov3DVertex(0, 1), Ov3DVertex(2, 1), Ov3DVertex(0, 3)};
        // Both centres have x = 1; their y values, 1 and 2, decide.
        QVERIFY(t < Ov3DTriangle(q));
        QVERIFY(!(Ov3DTriangle(q) < t));
    }

    void outputCornersPointIntoTheSet()
    {
        const Ov3DVertexSet set = toSet(randomPoints(200, 10.0, 9));
        Ov3DTriangleSet output;
        QVERIFY(OvDelaunayTracer().Triangulate(set, output));
        for (const Ov3DTriangle& t : output) {
            for (int k = 0; k < 3; ++k) {
                const auto it = set.find(*t.GetVertex(k));
                QVERIFY(it != set.end());
                // Comparing addresses proves that a corner is the set's own element and not an
                // equal copy.
                QCOMPARE(&*it, t.GetVertex(k));
            }
        }
    }

    void edgesOfTriangles()
    {
        const Ov3DVertexSet square = toSet({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        Ov3DTriangleSet triangles;
        QVERIFY(OvDelaunayTracer().Triangulate(square, triangles));
        const Ov3DVertexSet other = toSet({{5, 5, 0}, {6, 6, 0}});
        Ov3DEdgeSet edges{Ov3DEdge::Normalized(&*other.rbegin(), &*other.begin())};
        OvDelaunayTracer().TrianglesToEdges(triangles, edges);
        // Four sides and one diagonal, plus the edge that was there before. The diagonal belongs
        // to both triangles but counts once, and for the same reason the second call adds nothing.
        QCOMPARE(edges.size(), size_t(6));
        for (const Ov3DEdge& e : edges)
            QVERIFY(*e.GetFirst() < *e.GetSecond());
        OvDelaunayTracer().TrianglesToEdges(triangles, edges);
        QCOMPARE(edges.size(), size_t(6));
    }

    void objectTriangulatesOnDemand()
    {
        OvTestProject p;
        OvDelaunayTriangle object;
        object.SetID(OvObject::CreateUniqueID());
        for (const Points& few : {Points{}, Points{{1, 1, 1}}, Points{{1, 1, 1}, {2, 2, 2}}}) {
            object.SetScatteredPoint(few);
            QVERIFY(object.GetTriangles()->empty());
        }
        QVERIFY(dynamic_cast<OvDelaunayTriangleInfo*>(object.GetDataObjInfo()));

        // The last point repeats the position (4, 4), so four vertices remain and z = 8 is kept.
        // Its z of 100 still counts in the data range checked further down.
        object.SetScatteredPoint(Points{{0, 0, 5}, {4, 0, 6}, {0, 4, 7}, {4, 4, 8}, {4, 4, 100}});
        QCOMPARE(object.GetTriangleVertices()->size(), size_t(4));
        Ov3DTriangleSet* first = object.GetTriangles();
        QCOMPARE(first->size(), size_t(2));
        const Ov3DTriangle* element = &*first->begin();
        // The same container and the same first element show that a second call does not build the
        // triangles again.
        QCOMPARE(object.GetTriangles(), first);
        QCOMPARE(&*object.GetTriangles()->begin(), element);
        QCOMPARE(object.GetTriangleVertices()->rbegin()->GetZ(), 8.0);

        // New points replace the old ones; the extent covers both calls.
        object.SetScatteredPoint(std::list<Ov3DPoint>{{10, 10, -1}, {11, 10, 0}, {10, 12, 1}, {NAN, 3, 3}});
        QCOMPARE(object.GetTriangleVertices()->size(), size_t(3));
        QCOMPARE(object.GetTriangles()->size(), size_t(1));
        auto* info = object.Get3DDataObjInfo();
        // Minimum x and maximum z come from the earlier points, maximum x and minimum z from the
        // new ones.
        QCOMPARE(info->limit.GetMinX(), 0.0);
        QCOMPARE(info->limit.GetMaxX(), 11.0);
        QCOMPARE(info->dataMin, -1.0);
        QCOMPARE(info->dataMax, 100.0);

        OvDelaunayTriangle copy;
        copy = object;
        QCOMPARE(copy.GetTriangleVertices()->size(), size_t(3));
        const Ov3DTriangle& t = *copy.GetTriangles()->begin();
        // The copy's triangles must point into its own vertices; pointers into the source's set
        // would dangle once the source is gone.
        for (int k = 0; k < 3; ++k)
            QCOMPARE(&*copy.GetTriangleVertices()->find(*t.GetVertex(k)), t.GetVertex(k));
    }

    // The flat interface gives the set interface's triangles, counter-clockwise with
    // the smallest index first, each corner the first point at its position.
    void flatMatchesSets_data()
    {
        QTest::addColumn<Points>("points");

        QTest::newRow("random") << randomPoints(3000, 1000.0, 21);
        QTest::newRow("random far from the origin") << [] {
            Points p = randomPoints(1500, 100.0, 22);
            for (Ov3DPoint& q : p) {
                q.x += 512345.0;
                q.y += 4876543.0;
            }
            return p;
        }();
        QTest::newRow("lattice") << lattice(45, 40, 1.0, 0.0, 0.0);
        QTest::newRow("lattice of tenths far away") << lattice(30, 25, 0.1, 600000.0, 5400000.0);
        // Each of the 500 positions occurs three times at scattered indices, so the first
        // occurrence is often not in the leading part of the array.
        QTest::newRow("duplicates in shuffled order") << [] {
            Points base = randomPoints(500, 10.0, 23);
            Points p = base;
            for (int round = 0; round < 2; ++round) {
                for (const Ov3DPoint& q : base)
                    p.emplace_back(q.x, q.y, q.z + 1 + round);
            }
            std::shuffle(p.begin(), p.end(), std::mt19937(24));
            return p;
        }();
        QTest::newRow("small integers with repeats") << [] {
            std::mt19937 rng(25);
            std::uniform_int_distribution<int> u(0, 30);
            Points p;
            for (int i = 0; i < 2000; ++i)
                p.emplace_back(u(rng), u(rng), i);
            return p;
        }();
        QTest::newRow("huge coordinates") << [] {
            Points p = randomPoints(400, 1.0, 26);
            for (Ov3DPoint& q : p) {
                q.x *= 1e200;
                q.y *= 1e200;
            }
            return p;
        }();
        QTest::newRow("non-finite points left out")
            << Points{{NAN, 0.5, 0}, {0, 0, 0}, {1, 0, 0}, {0.5, INFINITY, 0}, {0, 1, 0}, {1, 1, 0}, {-INFINITY, 0, 0}};
        QTest::newRow("one line") << Points{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {5, 5, 0}};
        QTest::newRow("two distinct points") << Points{{0, 0, 0}, {1, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    }

    void flatMatchesSets()
    {
        QFETCH(Points, points);
        // Starts with a made-up triangle, so output that is added to instead of replaced fails the
        // checks below.
        std::vector<OvIndexTriangle> flat{OvIndexTriangle{{7, 8, 9}}};
        QVERIFY(OvDelaunayTracer().Triangulate(points, flat));

        std::map<Position, quint32> first;
        for (size_t i = 0; i < points.size(); ++i) {
            if (std::isfinite(points[i].x) && std::isfinite(points[i].y))
                first.emplace(Position{points[i].x, points[i].y}, quint32(i));
        }
        std::set<quint32> used;
        for (const OvIndexTriangle& t : flat) {
            QVERIFY(t.v[0] < t.v[1] && t.v[0] < t.v[2]);
            for (quint32 v : t.v) {
                QVERIFY(v < points.size());
                QCOMPARE(first.at(Position{points[v].x, points[v].y}), v);
                used.insert(v);
            }
            const Ov3DVertex corners[3] = {Ov3DVertex(points[t.v[0]]), Ov3DVertex(points[t.v[1]]),
                                           Ov3DVertex(points[t.v[2]])};
            // A frame for each triangle is enough, because only the sign is used and that does not
            // depend on the scale.
            const ExactFrame frame({&corners[0], &corners[1], &corners[2]});
            QCOMPARE(orient(frame(&corners[0]), frame(&corners[1]), frame(&corners[2])).sign(), 1);
        }
        // Each used index was found to be the first at its position, so equal sizes mean that no
        // position is left out. Points on one line give no triangles and are excepted.
        if (!flat.empty())
            QCOMPARE(used.size(), first.size());

        const Ov3DVertexSet set = toSet(points);
        Ov3DTriangleSet triangles;
        QVERIFY(OvDelaunayTracer().Triangulate(set, triangles));
        const QString fault = checkDelaunay(set, triangles);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Compared by position, since one side has indices and the other pointers. On lattices
        // this also requires both interfaces to choose the same diagonals.
        QCOMPARE(positionsOf(points, flat), positionsOf(triangles));

        // The output is replaced, not added to.
        const size_t count = flat.size();
        QVERIFY(OvDelaunayTracer().Triangulate(points, flat));
        QCOMPARE(flat.size(), count);
    }

    // The object's flat arrays and its sets describe one triangulation.
    void objectFlatArraysMatchItsSets()
    {
        OvTestProject p;
        OvDelaunayTriangle object;
        object.SetID(OvObject::CreateUniqueID());
        Points points = randomPoints(400, 50.0, 27);
        // One exact copy and one copy within the vertex tolerance are added to 400 points; both
        // must disappear again.
        points.push_back(points[3]);
        points.emplace_back(points[5].x + 1e-16, points[5].y, 9.0); // one vertex under the vertex order
        object.SetScatteredPoint(points);
        const Points& flatPoints = object.GetPoints();
        QCOMPARE(flatPoints.size(), size_t(400));
        const std::vector<OvIndexTriangle>& flat = object.GetIndexTriangles();
        QVERIFY(!flat.empty());
        QCOMPARE(&object.GetIndexTriangles(), &flat);

        const Ov3DVertexSet* vertices = object.GetTriangleVertices();
        QCOMPARE(vertices->size(), flatPoints.size());
        // The flat points must be in the set's order, so the i-th vertex and the i-th point are
        // the same.
        size_t i = 0;
        for (const Ov3DVertex& v : *vertices) {
            QCOMPARE(v.GetX(), flatPoints[i].x);
            QCOMPARE(v.GetY(), flatPoints[i].y);
            QCOMPARE(v.GetZ(), flatPoints[i].z);
            ++i;
        }
        QCOMPARE(positionsOf(flatPoints, flat), positionsOf(*object.GetTriangles()));
        const QString fault = checkDelaunay(*vertices, *object.GetTriangles());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void objectRoundTripRebuildsTriangles()
    {
        OvTestProject p;
        auto* object = new OvDelaunayTriangle;
        const qint64 id = OvObject::CreateUniqueID();
        object->SetID(id);
        object->SetName(QStringLiteral("wells_delaunay"));
        Points points = randomPoints(600, 100.0, 10);
        points.push_back(points.front()); // a duplicate counts once
        object->SetScatteredPoint(points);
        const size_t count = object->GetTriangleVertices()->size();
        QCOMPARE(count, size_t(600));
        // Collects coordinates instead of pointers, because the loaded object has vertices of its
        // own. Only the list of triangles is sorted, so the order of corners within a triangle
        // must survive the round trip too.
        auto corners = [](OvDelaunayTriangle* o) {
            std::vector<std::vector<double>> list;
            for (const Ov3DTriangle& t : *o->GetTriangles()) {
                std::vector<double> c;
                for (int k = 0; k < 3; ++k) {
                    c.push_back(t.GetVertex(k)->GetX());
                    c.push_back(t.GetVertex(k)->GetY());
                    c.push_back(t.GetVertex(k)->GetZ());
                }
                list.push_back(c);
            }
            std::sort(list.begin(), list.end());
            return list;
        };
        // Taken before Reload(), which replaces the project the object was added to; the pointer
        // is not used after that.
        const auto before = corners(object);
        QVERIFY(p.project()->AddDataObj(object));
        QVERIFY(p.Save());
        QVERIFY(p.Reload());

        auto* loaded = dynamic_cast<OvDelaunayTriangle*>(p.project()->FindDataObj(id));
        QVERIFY(loaded);
        QCOMPARE(loaded->GetName(), QStringLiteral("wells_delaunay"));
        QCOMPARE(loaded->GetTriangleVertices()->size(), count);
        QVERIFY(dynamic_cast<OvDelaunayTriangleInfo*>(loaded->GetDataObjInfo()));
        QCOMPARE(corners(loaded), before);
    }

    void damagedObjectFileIsRefused()
    {
        OvTestProject p;
        auto* object = new OvDelaunayTriangle;
        const qint64 id = OvObject::CreateUniqueID();
        object->SetID(id);
        object->SetScatteredPoint(randomPoints(50, 1.0, 11));
        QVERIFY(p.project()->AddDataObj(object));
        QVERIFY(p.Save());
        const QString file = GetDataObjectFileName(id);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        // The last 50 points, then the count before them: claim many more points than the file holds.
        QVERIFY(f.seek(size - 50 * 24 - 8));
        // 2^60 points of 24 bytes make 1.5 * 2^64 bytes, more than a 64-bit size can express.
        const quint64 huge = quint64(1) << 60;
        QCOMPARE(f.write(reinterpret_cast<const char*>(&huge), 8), qint64(8));
        // Closing writes out buffered data, so Reload() reads the changed count.
        f.close();
        // The project itself still loads; only the damaged object is left out, with a log entry
        // naming its file.
        QVERIFY(p.Reload());
        QVERIFY(!p.project()->FindDataObj(id));
        QVERIFY(p.HasLog(QStringLiteral("Fail to serialize object [OvDelaunayTriangle] from file [%1].").arg(file)));
    }
};

// The generated main() creates the application before the test object, so the route is available
// to the tests. The include after it supplies the meta-object code for a Q_OBJECT class defined in
// a source file.
OV_DATA_TEST_MAIN(TestDelaunay)
#include "tst_delaunay.moc"
