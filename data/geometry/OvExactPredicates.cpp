/*
 * Computes the exact signs that the header's inline tests ask for when their floating-point
 * estimate is too close to zero. Coordinate differences become expansions of one or two doubles,
 * crossTerm and lift multiply and add these into larger expansions, and Sign reads the result at
 * the very end. The array sizes are template arguments checked at compile time, so the work stays
 * on the stack. No state is kept between calls.
 */
#include "OvExactPredicates.h"

#include <algorithm>
#include <cmath>

// Expansion arithmetic after Shewchuk, "Adaptive Precision Floating-Point
// Arithmetic and Fast Robust Geometric Predicates" (1997): a number is held
// exactly as a sum of non-overlapping doubles, smallest first, so its sign is the
// sign of its last component. Products use fma, which is exact for the error term.
namespace {

// Sets x to the rounded sum and y to what the rounding lost, whichever operand is larger. With a =
// 1 and b = 2^-60, x is 1, bv is 0 and y is 2^-60. In real-number algebra y would be zero, so
// building with reordered floating-point arithmetic would destroy it.
inline void twoSum(double a, double b, double& x, double& y)
{
    x = a + b;
    const double bv = x - a;
    const double av = x - bv;
    y = (a - av) + (b - bv);
}

// Requires |a| >= |b|.
inline void fastTwoSum(double a, double b, double& x, double& y)
{
    x = a + b;
    y = b - (x - a);
}

inline void twoProduct(double a, double b, double& x, double& y)
{
    x = a * b;
    y = std::fma(a, b, -x);
}

// a - b as an expansion of one or two components.
inline int diffExpansion(double a, double b, double* h)
{
    const double x = a - b;
    const double bv = a - x;
    const double av = x + bv;
    const double y = (a - av) + (bv - b);
    // A zero error term is dropped, but x is kept even when it is zero. The count is therefore at
    // least one, which sumExpansion and scaleExpansion need because they read component 0
    // unconditionally.
    if (y == 0.0) {
        h[0] = x;
        return 1;
    }
    h[0] = y;
    h[1] = x;
    return 2;
}

// h = e + f, zero components removed; h has room for elen + flen and aliases neither.
int sumExpansion(int elen, const double* e, int flen, const double* f, double* h)
{
    int ei = 0;
    int fi = 0;
    int hi = 0;
    double enow = e[0];
    double fnow = f[0];
    auto nextE = [&] { enow = ++ei < elen ? e[ei] : 0.0; };
    auto nextF = [&] { fnow = ++fi < flen ? f[fi] : 0.0; };
    double q;
    double qnew;
    double hh;
    // Picks the component of smaller magnitude without calling fabs: for fnow = -3 and enow = 2
    // both comparisons are false, so enow goes first.
    if ((fnow > enow) == (fnow > -enow)) {
        q = enow;
        nextE();
    } else {
        q = fnow;
        nextF();
    }
    // Both inputs ascend in magnitude and q is the smallest of all, so the next component is at
    // least as large and fastTwoSum's precondition holds. Later q is a running sum, which needs
    // the full twoSum.
    if (ei < elen && fi < flen) {
        if ((fnow > enow) == (fnow > -enow)) {
            fastTwoSum(enow, q, qnew, hh);
            nextE();
        } else {
            fastTwoSum(fnow, q, qnew, hh);
            nextF();
        }
        q = qnew;
        if (hh != 0.0)
            h[hi++] = hh;
        while (ei < elen && fi < flen) {
            if ((fnow > enow) == (fnow > -enow)) {
                twoSum(q, enow, qnew, hh);
                nextE();
            } else {
                twoSum(q, fnow, qnew, hh);
                nextF();
            }
            q = qnew;
            if (hh != 0.0)
                h[hi++] = hh;
        }
    }
    while (ei < elen) {
        twoSum(q, enow, qnew, hh);
        nextE();
        q = qnew;
        if (hh != 0.0)
            h[hi++] = hh;
    }
    while (fi < flen) {
        twoSum(q, fnow, qnew, hh);
        nextF();
        q = qnew;
        if (hh != 0.0)
            h[hi++] = hh;
    }
    // A sum that cancels completely still yields one zero component, so that Sign has a last
    // component to read.
    if (q != 0.0 || hi == 0)
        h[hi++] = q;
    return hi;
}

// h = e * b; h has room for 2 * elen.
int scaleExpansion(int elen, const double* e, double b, double* h)
{
    double q;
    double hh;
    twoProduct(e[0], b, q, hh);
    int hi = 0;
    if (hh != 0.0)
        h[hi++] = hh;
    for (int i = 1; i < elen; ++i) {
        double p1;
        double p0;
        double sum;
        twoProduct(e[i], b, p1, p0);
        twoSum(q, p0, sum, hh);
        if (hh != 0.0)
            h[hi++] = hh;
        // The fast form relies on e ascending without overlaps, which keeps the high product p1 at
        // least as large as the carried sum.
        fastTwoSum(p1, sum, q, hh);
        if (hh != 0.0)
            h[hi++] = hh;
    }
    if (q != 0.0 || hi == 0)
        h[hi++] = q;
    return hi;
}

// An expansion with room for N components.
template <int N>
struct Expansion
{
    double c[N];
    int n = 0;
    int Sign() const { return c[n - 1] > 0.0 ? 1 : (c[n - 1] < 0.0 ? -1 : 0); }
};

// Multiplies e by one component of f at a time and accumulates. Each partial sum goes through acc
// because sumExpansion must not write over its inputs. Two factors of two components need 2 * 2 *
// 2 = 8 places.
template <int N, int A, int B>
void multiply(const Expansion<A>& e, const Expansion<B>& f, Expansion<N>& h)
{
    static_assert(N >= 2 * A * B, "product needs room for 2 * A * B components");
    Expansion<2 * A> term;
    Expansion<N> acc;
    h.n = scaleExpansion(e.n, e.c, f.c[0], h.c);
    for (int i = 1; i < f.n; ++i) {
        term.n = scaleExpansion(e.n, e.c, f.c[i], term.c);
        acc.n = sumExpansion(h.n, h.c, term.n, term.c, acc.c);
        std::copy(acc.c, acc.c + acc.n, h.c);
        h.n = acc.n;
    }
}

template <int N, int A, int B>
void add(const Expansion<A>& e, const Expansion<B>& f, Expansion<N>& h)
{
    static_assert(N >= A + B, "sum needs room for A + B components");
    h.n = sumExpansion(e.n, e.c, f.n, f.c, h.c);
}

template <int N>
Expansion<N> negated(const Expansion<N>& e)
{
    Expansion<N> r;
    r.n = e.n;
    for (int i = 0; i < e.n; ++i)
        r.c[i] = -e.c[i];
    return r;
}

Expansion<2> difference(double a, double b)
{
    Expansion<2> r;
    r.n = diffExpansion(a, b, r.c);
    return r;
}

// e1 * f1 - e2 * f2 for two-component factors.
Expansion<16> crossTerm(const Expansion<2>& e1, const Expansion<2>& f1, const Expansion<2>& e2, const Expansion<2>& f2)
{
    Expansion<8> left;
    Expansion<8> right;
    multiply(e1, f1, left);
    multiply(e2, f2, right);
    Expansion<16> r;
    add(left, negated(right), r);
    return r;
}

Expansion<16> lift(const Expansion<2>& dx, const Expansion<2>& dy)
{
    Expansion<8> xx;
    Expansion<8> yy;
    multiply(dx, dx, xx);
    multiply(dy, dy, yy);
    Expansion<16> r;
    add(xx, yy, r);
    return r;
}

} // namespace

namespace OvExactPredicates {

int Orient2DExact(double ax, double ay, double bx, double by, double cx, double cy)
{
    // For a = (0,0), b = (1,0), c = (0,1) the differences give 0 * -1 - (-1 * 1) = 1, a
    // counter-clockwise turn.
    const Expansion<2> acx = difference(ax, cx);
    const Expansion<2> acy = difference(ay, cy);
    const Expansion<2> bcx = difference(bx, cx);
    const Expansion<2> bcy = difference(by, cy);
    return crossTerm(acx, bcy, acy, bcx).Sign();
}

int InCircleExact(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    const Expansion<2> adx = difference(ax, dx);
    const Expansion<2> ady = difference(ay, dy);
    const Expansion<2> bdx = difference(bx, dx);
    const Expansion<2> bdy = difference(by, dy);
    const Expansion<2> cdx = difference(cx, dx);
    const Expansion<2> cdy = difference(cy, dy);

    // Each lift and each crossTerm has up to 16 components, so a product needs 2 * 16 * 16 = 512,
    // and three of them 1536.
    Expansion<512> a;
    Expansion<512> b;
    Expansion<512> c;
    multiply(lift(adx, ady), crossTerm(bdx, cdy, cdx, bdy), a);
    multiply(lift(bdx, bdy), crossTerm(cdx, ady, adx, cdy), b);
    multiply(lift(cdx, cdy), crossTerm(adx, bdy, bdx, ady), c);
    Expansion<1024> ab;
    add(a, b, ab);
    Expansion<1536> abc;
    add(ab, c, abc);
    return abc.Sign();
}

} // namespace OvExactPredicates
