/*
 * Computes attribute and curvature grids from a surface's values and returns them as new surfaces.
 * The Create methods go through generate, which makes the output surface, reads the source into a
 * matrix, runs ComputeAttribute or ComputeCurvature on it and stores the outcome; a failure on the
 * way gives null. The computations see matrices only: they size the result, spread its rows over
 * OvRowBands, with each band writing its own rows alone, and then fill the edge nodes by copying
 * the nearest computed row or column. The source's blank value is passed beside its matrix,
 * because results use the default one.
 */
#include "OvStatSurfaceFactory.h"

#include "Ov3DObjectInfo.h"
#include "OvEventsLog.h"
#include "OvStatSurfaceParam.h"
#include "OvStatisticUtility.h"
#include "OvSurface.h"
#include "OvUiPrompts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kBlank = OV_DEFAULT_INVALID_VALUE;
// Degrees per radian, applied to angles that come out of atan2.
constexpr double kDegrees = 57.29577951308;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;

using Matrix = OvTDataMatrix2D<double>;
using Result = OvStatSurfaceFactory::EComputeResult;

// Row r of a row-major grid of cols columns.
inline const double* rowOf(const Matrix& m, int r)
{
    return m.data.get() + static_cast<size_t>(r) * m.cols;
}
inline double* rowOf(Matrix& m, int r)
{
    return m.data.get() + static_cast<size_t>(r) * m.cols;
}

// Columns before first take the value of column first, columns after last that of last.
void copyColumnBands(double* row, int cols, int first, int last)
{
    // Both must be columns already computed, with first <= last. With 6 columns, first 2 and last
    // 3, columns 0 and 1 take column 2, and columns 4 and 5 take column 3.
    std::fill(row, row + first, row[first]);
    std::fill(row + last + 1, row + cols, row[last]);
}

// Rows before first become copies of row first, rows after last copies of row last.
void copyRowBands(Matrix& m, int first, int last)
{
    // Whole rows are copied, so the column bands of rows first and last must be filled before this
    // runs; the corners then hold the nearest computed node.
    for (int r = 0; r < first; ++r)
        std::copy(rowOf(m, first), rowOf(m, first) + m.cols, rowOf(m, r));
    for (int r = last + 1; r < static_cast<int>(m.rows); ++r)
        std::copy(rowOf(m, last), rowOf(m, last) + m.cols, rowOf(m, r));
}

// Every computation writes every node of its result, so the cells are not filled first.
bool makeResult(const Matrix& source, Matrix& result)
{
    result.invalidValue = kBlank;
    return result.CreateForOverwrite(source.cols, source.rows);
}

// A grid too small for the computation: every node blank.
Result allBlank(Matrix& result, const OvRowBands::Progress& progress)
{
    // makeResult leaves the cells unset, so the blanks have to be written here.
    std::fill(result.data.get(), result.data.get() + result.GetCellCount(), kBlank);
    return (!progress || progress(0, 0)) ? OvStatSurfaceFactory::Computed : OvStatSurfaceFactory::Cancelled;
}

// Dip, dip azimuth, strike, Lambertian reflectance and throw map: a forward window from
// each node, read at three of its nodes.
Result windowAttribute(OvStatSurfaceFactory::EAttribute kind, const Matrix& source, double sourceBlank,
                       const OvStatSurfaceParam& param, Matrix& result, const OvRowBands::Progress& progress)
{
    const int rows = static_cast<int>(source.rows);
    const int cols = static_cast<int>(source.cols);
    // The last row and column are copied from the ones before them, so there must be at least two
    // of each. This also keeps the divisor in widened from being zero.
    if (rows < 2 || cols < 2)
        return allBlank(result, progress);
    // A width of 1 puts left and right on the same node: the east drop is then 0. The same holds
    // for height and the north drop.
    const int width = std::max(1, param.width);
    const int height = std::max(1, param.height);
    const double dx = param.dx;
    const double dy = param.dy;
    // Dip and dip azimuth take a value within 1e-6 of the blank as blank; the other kinds handled
    // here need an exact match.
    const bool nearBlank = kind == OvStatSurfaceFactory::AttrDip || kind == OvStatSurfaceFactory::AttrDipAzimuth;
    auto isBlank = [nearBlank, sourceBlank](double v) {
        return nearBlank ? std::fabs(v - sourceBlank) < 1e-6 : v == sourceBlank;
    };
    // Both angles go to sin and cos unconverted, so they are in radians. Only the reflectance uses
    // them.
    const double sinE = std::sin(param.elevation);
    const double cosE = std::cos(param.elevation);
    const double sinA = std::sin(param.azimuth);
    const double cosA = std::cos(param.azimuth);
    // A window that would reach past the grid is moved back inside it, so that a plane gives the same
    // value to the grid's edges. Only a grid narrower than the window cuts it: its difference then
    // spans fewer intervals, and is scaled to the window's (span - 1) intervals.
    const auto place = [](int node, int span, int count, int& first, int& last) {
        // On 10 nodes a span of 4 at node 8 becomes 6..9. On 3 nodes the same span is cut to 0..2
        // for every node.
        first = std::max(0, std::min(node, count - span));
        last = std::min(first + span - 1, count - 1);
    };
    // A difference across first..last as it would be across the window's span - 1 intervals.
    const auto widened = [](double difference, int span, int first, int last) {
        // A span of 4 cut to 0..2 covers 2 intervals instead of 3, so a difference of 10 becomes
        // 10 * 3 / 2 = 15.
        return last - first == span - 1 ? difference : difference * (span - 1) / (last - first);
    };

    auto work = [&](int firstRow, int endRow) {
        for (int r = firstRow; r < endRow; ++r) {
            int topRow = 0, bottom = 0;
            place(r, height, rows, topRow, bottom);
            const double* top = rowOf(source, topRow);
            const double* low = rowOf(source, bottom);
            double* out = rowOf(result, r);
            for (int c = 0; c <= cols - 2; ++c) {
                int left = 0, right = 0;
                place(c, width, cols, left, right);
                // Three corners stand for the whole window: the fourth corner and the nodes
                // between are not read, so a blank there does not blank the result.
                const double a = top[left];
                const double b = top[right];
                const double l = low[left];
                if (isBlank(a) || isBlank(b) || isBlank(l)) {
                    out[c] = kBlank;
                    continue;
                }
                // The drops across the window's spans, east and north.
                const double east = widened(a - b, width, left, right);
                const double north = widened(a - l, height, topRow, bottom);
                if (kind == OvStatSurfaceFactory::AttrThrowMap) {
                    // The combined drop in the surface's own units, with no division by spacing:
                    // drops of 3 and 4 give 5. Leaving the loop here keeps this kind clear of the
                    // divisions by dx and dy below.
                    out[c] = std::hypot(north, east);
                    continue;
                }
                // The dip divides each drop by its window's nodes times their spacing factor; the
                // plane's direction is that of its drops per interval, whatever the window's shape.
                const double p = east / (dx * width);
                const double q = north / (dy * height);
                const double perEast = east / (dx * std::max(width - 1, 1));
                const double perNorth = north / (dy * std::max(height - 1, 1));
                switch (kind) {
                case OvStatSurfaceFactory::AttrDip:
                    // A gradient, not an angle: p = 0.3 and q = 0.4 give 0.5.
                    out[c] = std::sqrt(p * p + q * q);
                    break;
                // Degrees counterclockwise from east, between -180 and 180. With positive spacing
                // factors, values falling due north give 90 and values falling due south give -90.
                case OvStatSurfaceFactory::AttrDipAzimuth:
                    // Level ground dips nowhere.
                    out[c] = (perEast == 0.0 && perNorth == 0.0) ? kBlank : std::atan2(perNorth, perEast) * kDegrees;
                    break;
                case OvStatSurfaceFactory::AttrStrike: {
                    if (perEast == 0.0 && perNorth == 0.0) {
                        out[c] = kBlank;
                        break;
                    }
                    double t = std::atan2(perNorth, perEast) + kHalfPi;
                    // A quarter turn from the dip direction lies between -90 and 270 degrees, and
                    // a strike line has no sense of direction, so half a turn folds it into 0 to
                    // 180. A dip direction of -135 gives -45 and then 135; one of 180 gives 270
                    // and then 90.
                    if (t < 0)
                        t += kPi;
                    if (t > kPi)
                        t -= kPi;
                    out[c] = t * kDegrees;
                    break;
                }
                default:
                    // The dot product of two unit vectors, one from the light's angles and one
                    // from the slopes, so it lies between -1 and 1. Level ground gives sinE.
                    // Negative values are kept, not cut to zero.
                    out[c] = (sinE - cosE * (p * sinA + q * cosA)) / std::sqrt(1 + p * p + q * q);
                    break;
                }
            }
            // For a width of 2 or more the last column's window would be moved back onto the same
            // nodes as this one's, so the copy equals what a computation would give.
            out[cols - 1] = out[cols - 2];
        }
    };
    if (!OvRowBands::Run(0, rows - 1, work, progress))
        return OvStatSurfaceFactory::Cancelled;
    copyRowBands(result, 0, rows - 2);
    // A node blank in the source is blank here too: a window moved back inside the grid, and the last
    // row and column copied from those before, do not look at it.
    for (size_t i = 0; i < source.GetCellCount(); ++i) {
        // This has to follow copyRowBands, which would otherwise overwrite the blanks of the last
        // row.
        if (isBlank(source.data[i]))
            result.data[i] = kBlank;
    }
    return OvStatSurfaceFactory::Computed;
}

// Sample variance of the centred window; blank when any of its nodes is.
Result localVariability(const Matrix& source, double sourceBlank, const OvStatSurfaceParam& param, Matrix& result,
                        const OvRowBands::Progress& progress)
{
    const int rows = static_cast<int>(source.rows);
    const int cols = static_cast<int>(source.cols);
    // A window larger than the grid shrinks to it.
    const int hr = std::min(std::max(1, param.height / 2), (rows - 1) / 2);
    const int hc = std::min(std::max(1, param.width / 2), (cols - 1) / 2);
    // The window is always odd, centred on its node: a width of 4 or 5 reaches 2 columns each way
    // and spans 5, and a width of 1 still spans 3 where the grid allows it.
    const int count = (2 * hr + 1) * (2 * hc + 1);
    // Happens when the grid has at most 2 rows and at most 2 columns: the window is a single node,
    // and the division by count - 1 would be by zero.
    if (count < 2)
        return allBlank(result, progress);
    auto work = [&](int firstRow, int endRow) {
        for (int r = firstRow; r < endRow; ++r) {
            double* out = rowOf(result, r);
            for (int c = hc; c <= cols - hc - 1; ++c) {
                double sum = 0;
                bool blank = false;
                for (int i = r - hr; i <= r + hr && !blank; ++i) {
                    const double* row = rowOf(source, i);
                    for (int j = c - hc; j <= c + hc; ++j) {
                        // For a blank value of ordinary size this amounts to exact equality, since
                        // neighbouring doubles there lie further apart than 1e-20.
                        if (std::fabs(row[j] - sourceBlank) < 1e-20) {
                            blank = true;
                            break;
                        }
                        sum += row[j];
                    }
                }
                if (blank) {
                    out[c] = kBlank;
                    continue;
                }
                // The mean is taken in a first pass and subtracted before squaring, which keeps
                // precision where large values vary little.
                const double mean = sum / count;
                double squares = 0;
                for (int i = r - hr; i <= r + hr; ++i) {
                    const double* row = rowOf(source, i);
                    for (int j = c - hc; j <= c + hc; ++j)
                        squares += (row[j] - mean) * (row[j] - mean);
                }
                // Eight nodes of 0 and one of 9 have mean 1 and squares 8 * 1 + 64 = 72, so the
                // variance is 72 / 8 = 9.
                out[c] = squares / (count - 1);
            }
            // Done inside the band so that each row is complete by the time copyRowBands copies
            // whole rows.
            copyColumnBands(out, cols, hc, cols - hc - 1);
        }
    };
    if (!OvRowBands::Run(hr, rows - hr, work, progress))
        return OvStatSurfaceFactory::Cancelled;
    copyRowBands(result, hr, rows - hr - 1);
    return OvStatSurfaceFactory::Computed;
}

// 4 z - the four edge neighbours; blank when any of the nine nodes is.
Result secondDerivative(const Matrix& source, double sourceBlank, Matrix& result,
                        const OvRowBands::Progress& progress)
{
    const int rows = static_cast<int>(source.rows);
    const int cols = static_cast<int>(source.cols);
    if (rows < 3 || cols < 3)
        return allBlank(result, progress);
    auto blank = [sourceBlank](double v) { return std::fabs(v - sourceBlank) < 1e-20; };
    auto work = [&](int firstRow, int endRow) {
        for (int r = firstRow; r < endRow; ++r) {
            const double* up = rowOf(source, r - 1);
            const double* mid = rowOf(source, r);
            const double* down = rowOf(source, r + 1);
            double* out = rowOf(result, r);
            for (int c = 1; c <= cols - 2; ++c) {
                bool any = false;
                for (int j = c - 1; j <= c + 1; ++j)
                    any = any || blank(up[j]) || blank(mid[j]) || blank(down[j]);
                // Positive where the node stands above its neighbours: 5 amid fours gives 20 - 16
                // = 4, and a plane gives 0. The spacing is not divided out, so the value depends
                // on the grid's step.
                out[c] = any ? kBlank : 4 * mid[c] - up[c] - down[c] - mid[c - 1] - mid[c + 1];
            }
            copyColumnBands(out, cols, 1, cols - 2);
        }
    };
    if (!OvRowBands::Run(1, rows - 1, work, progress))
        return OvStatSurfaceFactory::Cancelled;
    copyRowBands(result, 1, rows - 2);
    return OvStatSurfaceFactory::Computed;
}

// One kind of curvature from the quadratic z = a x^2 + b y^2 + c x y + d x + e y + f.
double curvature(OvStatSurfaceFactory::ECurvatureType kind, double a, double b, double c, double d, double e)
{
    // The squared gradient at the centre node, where x = y = 0 and the slopes are d and e. The
    // second derivatives there are 2a, 2b and c.
    const double p = d * d + e * e;
    const double q = 1 + p;
    // A bowl has positive curvature in this sign convention. With a = b = 1 and the rest 0, mean
    // is 2 and gauss is 4, so the discriminant is 0 and both principal curvatures are 2.
    const double mean = (a * (1 + e * e) + b * (1 + d * d) - c * d * e) / std::pow(q, 1.5);
    const double gauss = (4 * a * b - c * c) / (q * q);
    double discriminant = mean * mean - gauss;
    // Equal principal curvatures may come out a rounding below zero.
    if (discriminant < 0 && -discriminant <= 1e-12 * std::max(mean * mean, std::fabs(gauss)))
        discriminant = 0;
    // A discriminant still below zero gives not-a-number here, which ComputeCurvature turns into a
    // blank for the kinds that use kmax or kmin.
    const double root = std::sqrt(discriminant);
    const double kmax = mean + root;
    const double kmin = mean - root;
    switch (kind) {
    // Contour, Dip and Strike divide by a power of p. On level ground that is 0 / 0, not a number,
    // so the node ends up blank.
    case OvStatSurfaceFactory::Contour:
        return 2 * (a * e * e + b * d * d - c * d * e) / std::pow(p, 1.5);
    case OvStatSurfaceFactory::Curvedness:
        return std::sqrt((kmax * kmax + kmin * kmin) * 0.5);
    case OvStatSurfaceFactory::Dip:
        return 2 * (a * d * d + b * e * e + c * d * e) / (p * std::pow(q, 1.5));
    case OvStatSurfaceFactory::Gaussian:
        return gauss;
    case OvStatSurfaceFactory::Maximum:
        return kmax;
    case OvStatSurfaceFactory::Mean:
        return mean;
    case OvStatSurfaceFactory::Minimum:
        return kmin;
    case OvStatSurfaceFactory::MostNegative:
        // The extreme second derivatives of the quadratic, leaving the slope out of account. Where
        // the ground is level, this and MostPositive equal kmin and kmax.
        return a + b - std::sqrt((a - b) * (a - b) + c * c);
    case OvStatSurfaceFactory::MostPositive:
        return a + b + std::sqrt((a - b) * (a - b) + c * c);
    case OvStatSurfaceFactory::ShapeIndex:
        // The factor is 2 / pi, which brings the arctangent into -1 to 1. Curvatures of 3 and 1
        // give atan(2) scaled to about 0.70, and 2 and -2 give 0. Equal nonzero curvatures divide
        // by zero and reach 1 or -1; only when both are zero is the outcome not a number.
        return 0.63661977236758 * std::atan((kmax + kmin) / (kmax - kmin));
    case OvStatSurfaceFactory::Strike:
        return 2 * (a * e * e + b * d * d - c * d * e) / (p * std::sqrt(q));
    }
    return kBlank;
}

} // namespace

OvStatSurfaceFactory::OvStatSurfaceFactory() = default;

OvStatSurfaceFactory::~OvStatSurfaceFactory() = default;

OvStatSurfaceFactory::EComputeResult OvStatSurfaceFactory::ComputeAttribute(EAttribute kind, const Matrix& source,
                                                                            double sourceBlank,
                                                                            const OvStatSurfaceParam& param,
                                                                            Matrix& result,
                                                                            const OvRowBands::Progress& progress)
{
    // A source without data is also answered with NoMemory. The result must be a different matrix
    // from the source, because it is resized before the source is read.
    if (!source.data || !makeResult(source, result))
        return NoMemory;
    switch (kind) {
    case AttrLocalVariability:
        return localVariability(source, sourceBlank, param, result, progress);
    case AttrSecondDerivative:
        return secondDerivative(source, sourceBlank, result, progress);
    default:
        return windowAttribute(kind, source, sourceBlank, param, result, progress);
    }
}

OvStatSurfaceFactory::EComputeResult OvStatSurfaceFactory::ComputeCurvature(ECurvatureType kind, const Matrix& source,
                                                                            double sourceBlank,
                                                                            const OvStatSurfaceParam& param,
                                                                            Matrix& result,
                                                                            const OvRowBands::Progress& progress)
{
    if (!source.data || !makeResult(source, result))
        return NoMemory;
    const int rows = static_cast<int>(source.rows);
    const int cols = static_cast<int>(source.cols);
    // The stencil reaches H rows and W columns each way; a larger window shrinks to the grid.
    const int h = std::min(std::max(1, param.height), (rows - 1) / 2);
    // Here the parameters are the reach itself, not the full window as in localVariability: a
    // width of 2 spans 5 columns.
    const int w = std::min(std::max(1, param.width), (cols - 1) / 2);
    // True for a grid with fewer than 3 rows or 3 columns.
    if (h < 1 || w < 1)
        return allBlank(result, progress);
    OvBlankCounts blanks;
    // Built before the bands start, because all the threads query the same counts.
    if (!blanks.Build(source.data.get(), rows, cols, sourceBlank, 1e-6))
        return NoMemory;
    // Each axis is scaled by its own spacing factor and window step.
    const double gx = double(param.dx) * w;
    const double gy = double(param.dy) * h;
    auto work = [&](int firstRow, int endRow) {
        for (int i = firstRow; i < endRow; ++i) {
            const double* up = rowOf(source, i + h);
            const double* mid = rowOf(source, i);
            const double* down = rowOf(source, i - h);
            double* out = rowOf(result, i);
            for (int j = w; j <= cols - w - 1; ++j) {
                // The query covers the whole rectangle, not just the nine nodes read below, so a
                // blank lying between them blanks this node too.
                if (blanks.Count(i - h, i + h, j - w, j + w) > 0) {
                    out[j] = kBlank;
                    continue;
                }
                // Numbered from the upper left with z5 at the centre; up is the higher row index,
                // so y grows with the row and x with the column.
                const double z1 = up[j - w], z2 = up[j], z3 = up[j + w];
                const double z4 = mid[j - w], z5 = mid[j], z6 = mid[j + w];
                const double z7 = down[j - w], z8 = down[j], z9 = down[j + w];
                // Least-squares fit of the quadratic to the nine values at x = -gx, 0, gx and y =
                // -gy, 0, gy. It need not pass through z5. For z = x^2 with gx = 1 the outer
                // columns hold 1 and the middle one 0, so a = 6 / 6 - 0 = 1. The constant f is not
                // worked out, since no curvature uses it.
                const double a = (z1 + z3 + z4 + z6 + z7 + z9) / (6 * gx * gx) - (z2 + z5 + z8) / (3 * gx * gx);
                const double b = (z1 + z2 + z3 + z7 + z8 + z9) / (6 * gy * gy) - (z4 + z5 + z6) / (3 * gy * gy);
                const double c = (z3 + z7 - z1 - z9) / (4 * gx * gy);
                const double d = (z3 + z6 + z9 - z1 - z4 - z7) / (6 * gx);
                const double e = (z1 + z2 + z3 - z7 - z8 - z9) / (6 * gy);
                const double v = curvature(kind, a, b, c, d, e);
                // Flat ground, equal principal curvatures and the like have no value.
                out[j] = std::isfinite(v) ? v : kBlank;
            }
            copyColumnBands(out, cols, w, cols - w - 1);
        }
    };
    if (!OvRowBands::Run(h, rows - h, work, progress))
        return Cancelled;
    copyRowBands(result, h, rows - h - 1);
    return Computed;
}

template <class Compute>
OvSurface* OvStatSurfaceFactory::generate(OvSurface* source, const OvStatSurfaceParam* param, Compute compute)
{
    if (!source || !param)
        return nullptr;
    // Owned here until the final release, so every early return deletes the unfinished surface.
    std::unique_ptr<OvSurface> result(OvStatisticUtility::CreateOutputSurface(source, param));
    if (!result)
        return nullptr;
    Matrix values;
    if (!OvStatisticUtility::ReadValues(source, values))
        return nullptr;
    Matrix out;
    // Cancelled and NoMemory both become null, so the caller cannot tell them apart.
    if (compute(values, source->GetInvalidValue(), out) != Computed)
        return nullptr;
    // The source values are no longer needed; freeing them first means that both grids are not
    // held while the result is stored.
    values.Release();
    if (!OvStatisticUtility::UpdateValueRange(result.get(), out)) {
        OutputValuesNotStored(param->name, result->GetName());
        return nullptr;
    }
    return result.release();
}

OvSurface* OvStatSurfaceFactory::createAttribute(EAttribute kind, OvSurface* source, const OvStatSurfaceParam* param)
{
    // The kinds whose formulas divide by dx and dy. The others give the same result whatever the
    // spacing, so a zero there does not stop them.
    const bool spaced = kind == AttrDip || kind == AttrDipAzimuth || kind == AttrStrike || kind == AttrLambertian;
    // A null param passes over this test and is answered with null by generate.
    if (param && spaced && (param->dx == 0 || param->dy == 0)) {
        OvUiPrompts::Warning(nullptr, QCoreApplication::translate("OvStatSurfaceFactory", "Error information"),
                             kind == AttrLambertian ? QStringLiteral("Grid width is zero")
                                                    : QStringLiteral("Divided by zero"));
        return nullptr;
    }
    // The lambda dereferences param only when generate calls it, after its null check. It runs
    // before generate returns, so capturing by reference is enough.
    return generate(source, param, [&](const Matrix& values, double blank, Matrix& out) {
        return ComputeAttribute(kind, values, blank, *param, out, m_progress);
    });
}

OvSurface* OvStatSurfaceFactory::CreateDipSurface(OvSurface* source, const OvStatSurfaceParam* param)
{
    return createAttribute(AttrDip, source, param);
}

OvSurface* OvStatSurfaceFactory::CreateDipAzimuthSurface(OvSurface* source, const OvStatSurfaceParam* param)
{
    return createAttribute(AttrDipAzimuth, source, param);
}

OvSurface* OvStatSurfaceFactory::CreateStrikeSurface(OvSurface* source, const OvStatSurfaceParam* param)
{
    return createAttribute(AttrStrike, source, param);
}

OvSurface* OvStatSurfaceFactory::CreateLambertianSurface(OvSurface* source, const OvStatSurfaceParam* param)
{
    return createAttribute(AttrLambertian, source, param);
}

OvSurface* OvStatSurfaceFactory::CreateThrowMapSurface(OvSurface* source, const OvStatSurfaceParam* param)
{
    return createAttribute(AttrThrowMap, source, param);
}

OvSurface* OvStatSurfaceFactory::CreateLocalVariabilitySurface(OvSurface* source, const OvStatSurfaceParam* param)
{
    return createAttribute(AttrLocalVariability, source, param);
}

OvSurface* OvStatSurfaceFactory::CreateSecondDerivativeSurface(OvSurface* source, const OvStatSurfaceParam* param)
{
    return createAttribute(AttrSecondDerivative, source, param);
}

OvSurface* OvStatSurfaceFactory::CreateCurvatureSurface(ECurvatureType kind, OvSurface* source,
                                                        const OvStatSurfaceParam* param)
{
    // Goes to generate directly, as createAttribute handles EAttribute kinds only; the progress
    // callback is handed on in the same way.
    return generate(source, param, [&](const Matrix& values, double blank, Matrix& out) {
        return ComputeCurvature(kind, values, blank, *param, out, m_progress);
    });
}
