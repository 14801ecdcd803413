/*
 * Continues a gridded field upward or downward by a weighted sum of ring averages around each
 * point. DoContinuation copies the input into a grid with a zero border, smooths it into a second
 * grid, and then lets Grid::rings combine ten averages with the coefficient row for the direction
 * and level. Both passes are spread over threads by parallelRows, which joins them before it
 * returns, so the second pass reads a finished smoothed grid. Blank points count as 0 for their
 * neighbours and come out blank.
 */
#include "OvMagneticFactorContinuation.h"

#include "OvEventsLog.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <new>
#include <thread>
#include <vector>

namespace {

// Indexed by direction (0 downward, 1 upward), level row and ring, with the rings in the order of
// r in Grid::rings. The first upward row sums to about 0.915, so a constant 100 comes out near
// 91.5 far from the border.
const double kCoefficients[2][4][10] = {
    {{4.659391102, -1.069307706, -1.147213762, -0.531119228, -0.5183817896, -0.06727131, -0.0879730628, -0.0581688546,
      -0.0752521488, -0.019414736},
     {13.68030828, -4.106682262, -4.315430524, -1.847065844, -1.69362995, -0.1139719434, -0.1741201506, -0.0953681246,
      -0.1305744706, -0.0353623466},
     {31.60012772, -10.52430952, -10.9206982, -4.443248668, -3.899035244, -0.0873696286, -0.2211397048, -0.0734046586,
      -0.1413090592, -0.0438366918},
     {62.83545534, -22.10083488, -22.74114374, -8.933438154, -7.59063653, 0.0835040652, -0.178369886, 0.0575687692,
      -0.0768084996, -0.0399923604}},
    {{0.0439886702, 0.1469672558, 0.1801796566, 0.1233390162, 0.1520580686, 0.0533458722, 0.065857758, 0.0525993624,
      0.0765135788, 0.0197149942},
     {0.0124406248, 0.050860975, 0.0852150798, 0.0975833596, 0.1455869648, 0.0765063512, 0.0990192116, 0.0847442302,
      0.1416096996, 0.0374026514},
     {0.0056691984, 0.0244885926, 0.0449171192, 0.0630569308, 0.1056331322, 0.0714576388, 0.1022636406, 0.0932036754,
      0.1885989834, 0.051574648},
     {0.0032175512, 0.0141980638, 0.0270176016, 0.041721881, 0.0744949112, 0.058412096, 0.0917306046, 0.0864008444,
      0.21678156, 0.0615819332}}};

// Six-point interpolation along an axis: the first step count and the weights.
struct AxisInterpolation
{
    // Steps run from firstStep to firstStep + 5, one weight each, and the weights of each table
    // add up to 1. The distance lies between the third and fourth step: kRoot5 covers steps 0 to
    // 5, and 2.236 falls between 2 (weight 0.858) and 3 (weight 0.265).
    int firstStep;
    double w[6];
};

const AxisInterpolation kHalf = {-2, {0.01171875, -0.09765625, 0.5859375, 0.5859375, -0.09765625, 0.01171875}};
const AxisInterpolation kRoot2 = {-1,
                                  {0.011725591, -0.10008418, 0.68341747, 0.483249202, -0.089255656, 0.0109475713}};
const AxisInterpolation kRoot5 = {
    0, {0.00905653632, -0.08191714, 0.85784736, 0.265089446, -0.0574030945, 0.00732689193}};
const AxisInterpolation kRoot8 = {0,
                                  {0.00550989247, -0.0426167638, 0.1881195, 0.908321138, -0.0665102836, 0.0071765167}};
const AxisInterpolation kRoot13 = {1,
                                   {0.0106706896, -0.086584057, 0.45913582, 0.70485793, -0.0996918327, 0.0116114533}};

constexpr double kTwelfth = 0.083333333;

// A view of a row-by-row array it does not own. Nothing checks the indices, so callers must keep p
// and q far enough from the edges for the offsets they use.
class Grid
{
public:
    Grid(const double* g, int width) : m_g(g), m_width(width) {}
    double at(int p, int q) const { return m_g[size_t(p) * size_t(m_width) + size_t(q)]; }

    // Sum of the points (+-a, +-b) and (+-b, +-a) around (p, q), each point once.
    double variants(int p, int q, int a, int b) const
    {
        // The general sum below would count each diagonal point twice when a equals b.
        if (a == b)
            return at(p + a, q + a) + at(p + a, q - a) + at(p - a, q + a) + at(p - a, q - a);
        // On an axis only four points differ. A zero offset has to be passed as a, since
        // variants(p, q, 5, 0) would miss this case and count each point twice.
        if (a == 0)
            return at(p + b, q) + at(p - b, q) + at(p, q + b) + at(p, q - b);
        return at(p + a, q + b) + at(p + a, q - b) + at(p - a, q + b) + at(p - a, q - b) + at(p + b, q + a) +
               at(p + b, q - a) + at(p - b, q + a) + at(p - b, q - a);
    }

    // The interpolated values at one distance along the four axis directions, summed.
    double axes(int p, int q, const AxisInterpolation& t) const
    {
        double sum = 0;
        for (int i = 0; i < 6; ++i) {
            const int k = t.firstStep + i;
            sum += t.w[i] * (at(p + k, q) + at(p - k, q) + at(p, q + k) + at(p, q - k));
        }
        return sum;
    }

    double rings(int p, int q, const double* c) const
    {
        // Each entry is the mean over one distance, the factor being one over the number of
        // points. For the square root of 5 there are eight grid points (1, 2) and four
        // interpolated axis points, hence a twelfth. The farthest offset is 10, in the last entry,
        // so kBorder must be at least 10.
        const double r[10] = {
            at(p, q),
            0.25 * axes(p, q, kHalf),
            0.25 * variants(p, q, 0, 1),
            0.125 * (variants(p, q, 1, 1) + axes(p, q, kRoot2)),
            kTwelfth * (variants(p, q, 1, 2) + axes(p, q, kRoot5)),
            0.125 * (variants(p, q, 2, 2) + axes(p, q, kRoot8)),
            kTwelfth * (variants(p, q, 2, 3) + axes(p, q, kRoot13)),
            kTwelfth * (variants(p, q, 0, 5) + variants(p, q, 3, 4)),
            kTwelfth * (variants(p, q, 1, 7) + variants(p, q, 5, 5)),
            0.125 * variants(p, q, 6, 10)};
        double sum = 0;
        for (int i = 0; i < 10; ++i)
            sum += c[i] * r[i];
        return sum;
    }

private:
    const double* m_g;
    int m_width;
};

bool isBlank(double v, double blank)
{
    // The margin grows with the blank value: for a blank of 1000000 anything within 1 of it is
    // blank. NaN and infinity are blank whatever the marker is.
    return !std::isfinite(v) || std::fabs(v - blank) <= 1e-6 * std::fabs(blank);
}

// Runs body(first, last) over [0, count) in bands on every core.
template <class Body>
void parallelRows(int count, const Body& body)
{
    // At least 16 rows are asked for per thread, so fewer than 32 rows run in the calling thread.
    // The outer max also covers hardware_concurrency returning 0.
    const int threads = std::max(1, std::min<int>(int(std::thread::hardware_concurrency()), count / 16));
    if (threads <= 1) {
        body(0, count);
        return;
    }
    std::vector<std::thread> workers;
    // Rounded up so that the bands cover all rows: 100 rows on 8 cores give 6 threads and bands of
    // 17, the last one holding rows 85 to 99. Bands do not overlap, so a body that writes only its
    // own rows needs no lock.
    const int band = (count + threads - 1) / threads;
    for (int first = 0; first < count; first += band)
        workers.emplace_back(body, first, std::min(count, first + band));
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace

OvMagneticFactorContinuation::OvMagneticFactorContinuation() = default;

OvMagneticFactorContinuation::~OvMagneticFactorContinuation() = default;

const double* OvMagneticFactorContinuation::Coefficients(bool upward, int level)
{
    // Levels 1 to 3 take rows 0 to 2; any other level takes the last row.
    const int row = level >= 1 && level <= 3 ? level - 1 : 3;
    return kCoefficients[upward ? 1 : 0][row];
}

bool OvMagneticFactorContinuation::DoContinuation(bool upward, int level, int rows, int cols, const double* in,
                                                  double* out, double blank) const
{
    // On failure here or in the allocation below, out is left untouched.
    if (rows <= 0 || cols <= 0 || !in || !out)
        return false;
    // The border lets the rings of an edge point be read without bounds checks; its zeros stand
    // for the field outside the grid.
    const int height = rows + 2 * kBorder, width = cols + 2 * kBorder;
    std::vector<double> padded, smoothed;
    try {
        padded.assign(size_t(height) * size_t(width), 0.0);
        smoothed.assign(padded.size(), 0.0);
    } catch (const std::bad_alloc&) {
        OutputEventsLog(OvEventsLog::eCritical, QCoreApplication::translate("OvMagneticFactorContinuation",
                                                                            "Fail to allocate memory to 2D data matrix."));
        return false;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const double v = in[size_t(r) * cols + c];
            if (!isBlank(v, blank))
                padded[size_t(r + kBorder) * width + size_t(c + kBorder)] = v;
        }
    }
    const Grid source(padded.data(), width);
    // The outermost rows and columns lack a neighbour and stay 0, so the pass covers height - 2
    // rows, shifted by one. It writes to a second array because neighbouring points still need the
    // unsmoothed values.
    parallelRows(height - 2, [&](int first, int last) {
        for (int p = first + 1; p < last + 1; ++p) {
            for (int q = 1; q < width - 1; ++q) {
                // The weights add up to 1 (0.555556 + 4 * 0.222222 - 4 * 0.111111), so a level
                // area keeps its value.
                smoothed[size_t(p) * width + size_t(q)] =
                    0.555556 * source.at(p, q) +
                    0.222222 * (source.at(p - 1, q) + source.at(p + 1, q) + source.at(p, q - 1) + source.at(p, q + 1)) -
                    0.111111 * (source.at(p - 1, q - 1) + source.at(p - 1, q + 1) + source.at(p + 1, q - 1) +
                                source.at(p + 1, q + 1));
            }
        }
    });
    const double* c = Coefficients(upward, level);
    const Grid smooth(smoothed.data(), width);
    parallelRows(rows, [&](int first, int last) {
        for (int r = first; r < last; ++r) {
            for (int col = 0; col < cols; ++col) {
                const size_t i = size_t(r) * cols + col;
                // The test goes back to the input, since in the padded grid a blank can no longer
                // be told from a real 0.
                out[i] = isBlank(in[i], blank) ? blank : smooth.rings(r + kBorder, col + kBorder, c);
            }
        }
    });
    return true;
}
