/*
 * Converts between line numbers, bin indices and map coordinates of a survey grid. Line numbers
 * and indices are linked by a minimum and an increment per axis, indices and map coordinates by an
 * origin and a 2x2 matrix whose first column is one step in j (crossline) and second column one
 * step in i (inline). Indices count from the low corner of the current line range, while the
 * origin belongs to the survey minimum, so map conversions add or subtract inlineOffset and
 * xlineOffset. The lines must be set before SetInput can fit the matrix to three points;
 * setGeometryByUser sets both at once. Two flags record which half is ready, and the conversions
 * check them.
 */
#include "OvGeometryIndexTool.h"

#include <QPolygon>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Line numbers and indices are ints; intermediate values are 64-bit so that
// extreme line numbers cannot overflow, and a result that leaves the int range
// is a failed conversion rather than a wrapped number.
bool fitsInt(qint64 value)
{
    return value >= INT_MIN && value <= INT_MAX;
}

// Hands out a pair of 64-bit results; false, with a and b untouched, when either is no int.
bool toIntPair(qint64 first, qint64 second, int& a, int& b)
{
    if (!fitsInt(first) || !fitsInt(second))
        return false;
    a = int(first);
    b = int(second);
    return true;
}

// When high is below low, low wins. An empty line range can have a negative span, and clamping to
// 0..span then still gives index 0.
qint64 clampTo(qint64 value, qint64 low, qint64 high)
{
    return std::max(low, std::min(high, value));
}

// Region coordinates stay within +-1e9 so that every width and height fits an int.
constexpr int kRegionCoordinateLimit = 1000000000;

int clampRegionCoordinate(double value)
{
    // A NaN has no int value and converting it would be undefined, so it is caught before the
    // clamp.
    if (std::isnan(value))
        return 0;
    return int(std::max<double>(-kRegionCoordinateLimit, std::min<double>(kRegionCoordinateLimit, value)));
}

// Region coordinates are map units / 1000 truncated toward zero.
int regionCoordinate(double value)
{
    // For example 2999.9 becomes 2 and -2999.9 becomes -2.
    return clampRegionCoordinate(std::trunc(value / 1000.0));
}

// Qt fills a polygon region scanline by scanline in time that grows much faster
// than its height (seconds at 10000 lines, gigabytes near the int range). A
// polygon beyond any survey's extent stands for its bounding box instead.
constexpr int kMaxPolygonRegionExtent = 2048;

QRegion polygonRegion(const QPolygon& polygon)
{
    // The bounding rectangle counts both end coordinates: corners at 0 and 2048 give a width of
    // 2049, which is already over the limit and takes the box.
    const QRect bounds = polygon.boundingRect();
    if (bounds.width() <= kMaxPolygonRegionExtent && bounds.height() <= kMaxPolygonRegionExtent)
        return QRegion(polygon, Qt::OddEvenFill);
    // A filled polygon leaves out its right and bottom edges, so the box does too.
    return QRegion(bounds.adjusted(0, 0, -1, -1));
}

// The comparison is strict and false for NaN, so a NaN field makes two grids unequal.
bool nearlyEqual(double a, double b, double tolerance)
{
    return std::fabs(a - b) < tolerance;
}

// Map orientations whose inline (crossline) indices run against the line numbers.
bool flipsInline(int mapToXYType)
{
    // In types 2 and 6 the inline index grows toward falling y, in types 3 and 7 toward falling x.
    // The numbers come from computeXYType, and both functions must change together with it.
    return mapToXYType == 2 || mapToXYType == 3 || mapToXYType == 6 || mapToXYType == 7;
}

bool flipsXline(int mapToXYType)
{
    // Crosslines lie a quarter turn from the inline direction. In type 1 inlines run toward +x and
    // clockwise crosslines toward -y; in type 4 inlines run toward +y and counter-clockwise
    // crosslines toward -x.
    return mapToXYType == 1 || mapToXYType == 2 || mapToXYType == 4 || mapToXYType == 7;
}

// The extremes of the pairs convert gives for the four corners of the rectangle
// (x1, y1)-(x2, y2); a corner that does not convert is left out and clears all.
struct CornerRange
{
    // If no corner converts, low stays above high, and the callers pass on an inverted, hence
    // empty, range.
    int low[2] = {999999, 999999};
    int high[2] = {0, 0};
    bool all = true;
};

template <class Convert>
CornerRange cornerRange(double x1, double y1, double x2, double y2, Convert convert)
{
    // Index and map coordinates are linked linearly, so over a rectangle the extremes lie at its
    // corners, even when the grid is rotated. Testing four points is enough.
    const double xs[4] = {x1, x2, x2, x1};
    const double ys[4] = {y1, y1, y2, y2};
    CornerRange range;
    for (int k = 0; k < 4; ++k) {
        int pair[2] = {0, 0};
        if (!convert(xs[k], ys[k], pair[0], pair[1])) {
            range.all = false;
            continue;
        }
        for (int n = 0; n < 2; ++n) {
            range.low[n] = std::min(range.low[n], pair[n]);
            range.high[n] = std::max(range.high[n], pair[n]);
        }
    }
    return range;
}

} // namespace

OvGeometryIndexTool::OvGeometryIndexTool()
{
    std::fill(std::begin(m_dSurveyX), std::end(m_dSurveyX), 0.0);
    std::fill(std::begin(m_dSurveyY), std::end(m_dSurveyY), 0.0);
}

// The number of bins from the survey minimum to the low end of the user's range: minimum 100,
// range low 120 and increment 4 give 5. Without a user's range, indices already count from the
// minimum and the offset is zero.
qint64 OvGeometryIndexTool::inlineOffset() const
{
    if (!m_bSetLineRange || m_nInlineInc == 0)
        return 0;
    return (qint64(m_nRangeInlineLow) - m_nInlineMin) / m_nInlineInc;
}

qint64 OvGeometryIndexTool::xlineOffset() const
{
    if (!m_bSetLineRange || m_nXlineInc == 0)
        return 0;
    return (qint64(m_nRangeXlineLow) - m_nXlineMin) / m_nXlineInc;
}

// This is the highest index, not the number of lines: 100 to 140 in steps of 4 gives 10 for 11
// lines.
qint64 OvGeometryIndexTool::inlineIndexSpan() const
{
    return m_nInlineInc == 0 ? 0 : (qint64(m_nRangeInlineHigh) - m_nRangeInlineLow) / m_nInlineInc;
}

qint64 OvGeometryIndexTool::xlineIndexSpan() const
{
    return m_nXlineInc == 0 ? 0 : (qint64(m_nRangeXlineHigh) - m_nRangeXlineLow) / m_nXlineInc;
}

bool OvGeometryIndexTool::setBinRange(int inlineMin, int inlineMax, int inlineInc, int xlineMin, int xlineMax,
                                      int xlineInc)
{
    // Returns 0 for a range to be refused. The maximum must be hit exactly: 100 to 110 by 4 counts
    // 3 lines ending at 108, so it is refused, while 100 to 112 gives 4. The count itself can
    // exceed an int when the range spans nearly all ints.
    const auto lineCount = [](int min, int max, int inc) -> qint64 {
        if (min > max || inc < 1)
            return 0;
        const qint64 count = (qint64(max) - min) / inc + 1;
        if (qint64(min) + (count - 1) * inc != max || !fitsInt(count))
            return 0;
        return count;
    };
    const qint64 inlineCount = lineCount(inlineMin, inlineMax, inlineInc);
    const qint64 xlineCount = lineCount(xlineMin, xlineMax, xlineInc);
    // The stored line values stay as they were, but clearing the flag makes the line number
    // conversions refuse until a valid range is set.
    if (inlineCount == 0 || xlineCount == 0) {
        m_bRangeReady = false;
        return false;
    }
    setLines(inlineMin, inlineMax, inlineInc, int(inlineCount), xlineMin, xlineMax, xlineInc, int(xlineCount));
    // The current range goes back to the whole survey, so a narrower one from SetLineNumRange has
    // to be set again afterwards.
    rangeToSurvey();
    m_bRangeReady = true;
    return true;
}

void OvGeometryIndexTool::setLines(int inlineMin, int inlineMax, int inlineInc, int inlineCount, int xlineMin,
                                   int xlineMax, int xlineInc, int xlineCount)
{
    m_nInlineMin = inlineMin;
    m_nInlineMax = inlineMax;
    m_nInlineInc = inlineInc;
    m_nInline = inlineCount;
    m_nXlineMin = xlineMin;
    m_nXlineMax = xlineMax;
    m_nXlineInc = xlineInc;
    m_nXline = xlineCount;
}

void OvGeometryIndexTool::rangeToSurvey()
{
    m_nRangeInlineLow = m_nInlineMin;
    m_nRangeInlineHigh = m_nInlineMax;
    m_nRangeXlineLow = m_nXlineMin;
    m_nRangeXlineHigh = m_nXlineMax;
}

// Derives the maxima from the counts: minimum 100, 11 lines and increment 4 give 140. A refusal
// here comes before any change, so the earlier range stays in force, unlike a refusal in
// setBinRange.
bool OvGeometryIndexTool::setBinSize(int inlineMin, int inlineCount, int inlineInc, int xlineMin, int xlineCount,
                                     int xlineInc)
{
    if (inlineCount < 1 || inlineInc < 1 || xlineCount < 1 || xlineInc < 1)
        return false;
    const qint64 inlineMax = qint64(inlineMin) + (qint64(inlineCount) - 1) * inlineInc;
    const qint64 xlineMax = qint64(xlineMin) + (qint64(xlineCount) - 1) * xlineInc;
    if (!fitsInt(inlineMax) || !fitsInt(xlineMax))
        return false;
    // These bounds always make a whole number of lines, so the range cannot be refused.
    return setBinRange(inlineMin, int(inlineMax), inlineInc, xlineMin, int(xlineMax), xlineInc);
}

// Clips the request to the survey, so the survey's lines must be set first. A request wholly
// outside leaves low above high: 150 to 160 in a survey of 100 to 140 becomes 150 to 140, and
// IsValidPoint then accepts nothing. Indices count from the new low from here on, but the map
// origin does not move because the offsets make up the difference.
void OvGeometryIndexTool::SetLineNumRange(int xlineLow, int xlineHigh, int inlineLow, int inlineHigh)
{
    m_nRangeXlineLow = std::max(xlineLow, m_nXlineMin);
    m_nRangeXlineHigh = std::min(xlineHigh, m_nXlineMax);
    m_nRangeInlineLow = std::max(inlineLow, m_nInlineMin);
    m_nRangeInlineHigh = std::min(inlineHigh, m_nInlineMax);
    m_bSetLineRange = true;
}

void OvGeometryIndexTool::GetLineNumRange(int& xlineLow, int& xlineHigh, int& inlineLow, int& inlineHigh) const
{
    xlineLow = m_nRangeXlineLow;
    xlineHigh = m_nRangeXlineHigh;
    inlineLow = m_nRangeInlineLow;
    inlineHigh = m_nRangeInlineHigh;
}

// Fits the matrix to three points with known line and map positions. The differences between point
// 1 and the other two give two linear equations per map axis, solved by Cramer's rule. Points at
// (j, i) = (0,0), (10,0), (0,10) with x = 0, 250, 0 give det = 100 and m_a11 = (-250 * -10) / 100
// = 25. Nothing is stored until all checks have passed, so a failure keeps the earlier placement.
bool OvGeometryIndexTool::SetInput(int inline1, int xline1, int inline2, int xline2, int inline3, int xline3, double x1,
                                   double y1, double x2, double y2, double x3, double y3)
{
    if (!m_bRangeReady)
        return false;
    int j1 = 0, i1 = 0, j2 = 0, i2 = 0, j3 = 0, i3 = 0;
    if (!LineNumberToIndex(inline1, xline1, j1, i1) || !LineNumberToIndex(inline2, xline2, j2, i2) ||
        !LineNumberToIndex(inline3, xline3, j3, i3))
        return false;
    const qint64 dJ12 = qint64(j1) - j2;
    const qint64 dI12 = qint64(i1) - i2;
    const qint64 dJ13 = qint64(j1) - j3;
    const qint64 dI13 = qint64(i1) - i3;
    // Index differences reach 2^32, so their products need more than 64 bits for an exact zero test.
    const __int128 det = __int128(dI13) * dJ12 - __int128(dJ13) * dI12;
    // Zero means that the three index positions coincide or lie on one line, which leaves the
    // matrix undetermined.
    if (det == 0)
        return false;
    const double d = double(det);
    const double dX12 = x1 - x2;
    const double dX13 = x1 - x3;
    const double dY12 = y1 - y2;
    const double dY13 = y1 - y3;
    m_a11 = (dX12 * double(dI13) - dX13 * double(dI12)) / d;
    m_a12 = (dX13 * double(dJ12) - dX12 * double(dJ13)) / d;
    m_a21 = (dY12 * double(dI13) - dY13 * double(dI12)) / d;
    m_a22 = (dY13 * double(dJ12) - dY12 * double(dJ13)) / d;
    // A spacing is the length of its matrix column: the second column is one inline step, the
    // first one crossline step.
    m_dInlineSpc = std::sqrt(m_a12 * m_a12 + m_a22 * m_a22);
    m_dXlineSpc = std::sqrt(m_a11 * m_a11 + m_a21 * m_a21);
    // The origin is the survey minimum, so the first point's indices count from there.
    const double jFromMin = double(qint64(j1) + xlineOffset());
    const double iFromMin = double(qint64(i1) + inlineOffset());
    m_dSurveyX[0] = x1 - m_a11 * jFromMin - m_a12 * iFromMin;
    m_dSurveyY[0] = y1 - m_a21 * jFromMin - m_a22 * iFromMin;
    // The x component comes first, so the angle is an azimuth, clockwise from the +y axis. A step
    // of (25, 0) gives 90 degrees, and (-25, 0) gives -90, which becomes 270.
    m_dInlineDirection = std::atan2(m_a12, m_a22) * kDegreesPerRadian;
    if (m_dInlineDirection < 0.0)
        m_dInlineDirection += 360.0;
    // True when the determinant is not negative. With inlines along +y and crosslines along +x
    // both diagonal terms are positive, which is the clockwise case.
    m_bXLineClockwise = m_a12 * m_a21 <= m_a11 * m_a22;
    // Needs the direction and the clockwise flag just set, and also updates m_bSwapXY.
    m_MapToXYType = computeXYType();
    // The flag and corner 0 must be set before the calls below. Without the flag LineNumberToUtm
    // would write plain line numbers into the corners, and IndexToUtm adds its steps to corner 0.
    m_bGeometryReady = true;
    LineNumberToUtm(m_nInlineMax, m_nXlineMin, m_dSurveyX[1], m_dSurveyY[1]);
    LineNumberToUtm(m_nInlineMax, m_nXlineMax, m_dSurveyX[2], m_dSurveyY[2]);
    LineNumberToUtm(m_nInlineMin, m_nXlineMax, m_dSurveyX[3], m_dSurveyY[3]);
    return true;
}

// Places the grid from an origin, an azimuth in degrees and two spacings instead of control
// points. Maxima outside the int range are refused before any member changes.
bool OvGeometryIndexTool::setGeometryByUser(double originX, double originY, double inlineDirection, bool xlineClockwise,
                                            int inlineCount, int inlineMin, int inlineInc, double inlineSpacing,
                                            int xlineCount, int xlineMin, int xlineInc, double xlineSpacing)
{
    const qint64 inlineMax = qint64(inlineMin) + (qint64(inlineCount) - 1) * inlineInc;
    const qint64 xlineMax = qint64(xlineMin) + (qint64(xlineCount) - 1) * xlineInc;
    if (!fitsInt(inlineMax) || !fitsInt(xlineMax))
        return false;
    m_dSurveyX[0] = originX;
    m_dSurveyY[0] = originY;
    m_dInlineDirection = inlineDirection;
    m_bXLineClockwise = xlineClockwise;
    m_dInlineSpc = inlineSpacing;
    m_dXlineSpc = xlineSpacing;
    setLines(inlineMin, int(inlineMax), inlineInc, inlineCount, xlineMin, int(xlineMax), xlineInc, xlineCount);
    // Line numbers count from the current range's low corner: without a range of
    // the user's, that is the new survey's minimum.
    if (!m_bSetLineRange)
        rangeToSurvey();

    // At 90 degrees with both spacings 25, an inline step is (25, 0) and a crossline step (0,
    // -25), a quarter turn clockwise from it.
    const double theta = inlineDirection / kDegreesPerRadian;
    m_a11 = xlineSpacing * std::cos(theta);
    m_a12 = inlineSpacing * std::sin(theta);
    m_a21 = -xlineSpacing * std::sin(theta);
    m_a22 = inlineSpacing * std::cos(theta);
    // Negating the first column turns the crossline step to the other side of the inline
    // direction.
    if (!xlineClockwise) {
        m_a11 = -m_a11;
        m_a21 = -m_a21;
    }
    // Taken from the matrix again, so the stored spacings are lengths and not negative, whatever
    // sign was passed in.
    m_dInlineSpc = std::sqrt(m_a12 * m_a12 + m_a22 * m_a22);
    m_dXlineSpc = std::sqrt(m_a11 * m_a11 + m_a21 * m_a21);
    m_MapToXYType = computeXYType();
    m_bGeometryReady = true;
    m_bRangeReady = true;
    LineNumberToUtm(m_nInlineMax, m_nXlineMin, m_dSurveyX[1], m_dSurveyY[1]);
    LineNumberToUtm(m_nInlineMax, m_nXlineMax, m_dSurveyX[2], m_dSurveyY[2]);
    LineNumberToUtm(m_nInlineMin, m_nXlineMax, m_dSurveyX[3], m_dSurveyY[3]);
    return true;
}

// Picks three control points from the samples: the lowest and highest crossline of the first
// inline, and one near the middle of the last inline. The found flags must be false on entry,
// because they decide whether a sample is compared with what the point already holds.
bool OvGeometryIndexTool::GuessUtm(const int* inlines, const int* xlines, const double* x, const double* y,
                                   int sampleCount, ControlPoint points[3])
{
    if (!inlines || !xlines || !x || !y || sampleCount < 1)
        return false;
    const int firstInline = *std::min_element(inlines, inlines + sampleCount);
    const int lastInline = *std::max_element(inlines, inlines + sampleCount);
    const auto take = [&](ControlPoint& point, int k) { point = {inlines[k], xlines[k], x[k], y[k], true}; };

    bool lastFound = false;
    int lastLow = 0;
    int lastHigh = 0;
    for (int k = 0; k < sampleCount; ++k) {
        if (inlines[k] == firstInline) {
            // The strict comparisons keep the first of several samples with the same crossline.
            if (!points[0].found || xlines[k] < points[0].xlineNo)
                take(points[0], k);
            if (!points[1].found || xlines[k] > points[1].xlineNo)
                take(points[1], k);
        }
        // Not an else branch: with samples on a single inline, that inline is both first and last.
        // The three points then lie on one line and SetInput refuses them.
        if (inlines[k] == lastInline) {
            lastLow = lastFound ? std::min(lastLow, xlines[k]) : xlines[k];
            lastHigh = lastFound ? std::max(lastHigh, xlines[k]) : xlines[k];
            lastFound = true;
        }
    }

    // A middle crossline of the last inline on the crossline step of the first samples.
    qint64 middle = (qint64(lastLow) + lastHigh) / 2;
    // The distance between the first two samples is taken as the crossline step. If both have the
    // same crossline, a step of 1 avoids a remainder by zero.
    qint64 step = sampleCount >= 2 ? std::llabs(qint64(xlines[1]) - xlines[0]) : 1;
    if (step == 0)
        step = 1;
    // The second remainder brings negative line numbers into 0..step-1. With crosslines 96 to 200
    // by 8, the middle is 148, the remainder 4, and the result 152, which is a sampled line. A
    // middle above lastHigh matches no sample, so no third point is found.
    const qint64 remainder = ((middle % step) + step) % step;
    if (remainder != 0)
        middle = std::min(middle + step - remainder, qint64(lastHigh) + 1);
    for (int k = 0; k < sampleCount; ++k) {
        if (inlines[k] == lastInline && xlines[k] == middle)
            take(points[2], k);
    }
    return points[0].found && points[1].found && points[2].found;
}

bool OvGeometryIndexTool::SetupUtm(int inlineMin, int inlineCount, int inlineInc, int xlineMin, int xlineCount,
                                   int xlineInc, const int* inlines, const int* xlines, const double* x,
                                   const double* y, int sampleCount)
{
    ControlPoint points[3];
    const bool guessed = GuessUtm(inlines, xlines, x, y, sampleCount, points);
    // The line setup comes first in the condition, so the lines are set even when no control
    // points were found and the result is false.
    if (!setBinSize(inlineMin, inlineCount, inlineInc, xlineMin, xlineCount, xlineInc) || !guessed)
        return false;
    return SetInput(points[0].inlineNo, points[0].xlineNo, points[1].inlineNo, points[1].xlineNo, points[2].inlineNo,
                    points[2].xlineNo, points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y);
}

// Moves only corner 0, from which the conversions start. The other corners keep their values until
// RenewSurvey recomputes them.
void OvGeometryIndexTool::SetNewOrgPoint(double x, double y)
{
    m_dSurveyX[0] = x;
    m_dSurveyY[0] = y;
}

// Shifts the origin by the steps from the current range's low corner to the given lines. With
// m_a11 = 25, j = 4 and i = 0, x moves by 100. Lines that do not convert leave the origin in
// place.
void OvGeometryIndexTool::SetNewOrgPoint(int inlineNo, int xlineNo)
{
    int j = 0;
    int i = 0;
    if (!LineNumberToIndex(inlineNo, xlineNo, j, i)) {
        j = 0;
        i = 0;
    }
    m_dSurveyX[0] += m_a11 * j + m_a12 * i;
    m_dSurveyY[0] += m_a21 * j + m_a22 * i;
}

// The corners follow the usual order, with inlines growing along y and crosslines along x. Only
// the corners change, not the matrix.
void OvGeometryIndexTool::SetGridRange(double xLow, double xHigh, double yLow, double yHigh)
{
    setSurveyUtm(xLow, yLow, xLow, yHigh, xHigh, yHigh, xHigh, yLow);
}

void OvGeometryIndexTool::setSurveyUtm(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                                       double y3)
{
    m_dSurveyX[0] = x0;
    m_dSurveyY[0] = y0;
    m_dSurveyX[1] = x1;
    m_dSurveyY[1] = y1;
    m_dSurveyX[2] = x2;
    m_dSurveyY[2] = y2;
    m_dSurveyX[3] = x3;
    m_dSurveyY[3] = y3;
}

bool OvGeometryIndexTool::getSurveyUtm(double& x0, double& y0, double& x1, double& y1, double& x2, double& y2,
                                       double& x3, double& y3) const
{
    if (!m_bGeometryReady)
        return false;
    x0 = m_dSurveyX[0];
    y0 = m_dSurveyY[0];
    x1 = m_dSurveyX[1];
    y1 = m_dSurveyY[1];
    x2 = m_dSurveyX[2];
    y2 = m_dSurveyY[2];
    x3 = m_dSurveyX[3];
    y3 = m_dSurveyY[3];
    return true;
}

// The survey minimum converts to the negative of the offsets, which IndexToUtm adds back, so
// corner 0 reproduces itself and the other three are rebuilt from it. Without a ready geometry the
// corners receive line numbers.
void OvGeometryIndexTool::RenewSurvey()
{
    LineNumberToUtm(m_nInlineMin, m_nXlineMin, m_dSurveyX[0], m_dSurveyY[0]);
    LineNumberToUtm(m_nInlineMax, m_nXlineMin, m_dSurveyX[1], m_dSurveyY[1]);
    LineNumberToUtm(m_nInlineMax, m_nXlineMax, m_dSurveyX[2], m_dSurveyY[2]);
    LineNumberToUtm(m_nInlineMin, m_nXlineMax, m_dSurveyX[3], m_dSurveyY[3]);
}

// Scales everything that is a length. Line numbers and the azimuth do not depend on the unit and
// stay.
void OvGeometryIndexTool::ChangeUnit(double factor)
{
    m_a11 *= factor;
    m_a12 *= factor;
    m_a21 *= factor;
    m_a22 *= factor;
    for (int k = 0; k < 4; ++k) {
        m_dSurveyX[k] *= factor;
        m_dSurveyY[k] *= factor;
    }
    m_dInlineSpc *= factor;
    m_dXlineSpc *= factor;
}

// Sorts the azimuth into quarter turns centred on the axes: 350 gives 35 after the shift and class
// 0, 90 gives 135 and class 1. Counter-clockwise crosslines add 4, so 90 then gives 5. In classes
// 1 and 3 inlines run mainly along x, which sets m_bSwapXY.
int OvGeometryIndexTool::computeXYType()
{
    // Any azimuth is brought into [0, 360) so that the class stays within 0..7.
    double a = std::isfinite(m_dInlineDirection) ? std::fmod(m_dInlineDirection + 45.0, 360.0) : 0.0;
    if (a < 0.0)
        a += 360.0;
    // Adding 360 to a tiny negative angle can round to exactly 360, which belongs to class 0.
    if (a >= 360.0)
        a -= 360.0;
    const int t = std::min(3, int(a / 90.0));
    m_bSwapXY = t != 0 && t != 2;
    return m_bXLineClockwise ? t : t + 4;
}

bool OvGeometryIndexTool::IndexToLineNumber(int j, int i, int& inlineNo, int& xlineNo) const
{
    if (!m_bRangeReady)
        return false;
    const qint64 inl = qint64(m_nInlineInc) * i + m_nRangeInlineLow;
    const qint64 xl = qint64(m_nXlineInc) * j + m_nRangeXlineLow;
    return toIntPair(inl, xl, inlineNo, xlineNo);
}

// The division truncates, so a number between two lines takes the one nearer the range low: 103
// with low 100 and increment 4 gives 0. Lines outside the range are not refused here; that is what
// IsValidPoint tests.
bool OvGeometryIndexTool::LineNumberToIndex(int inlineNo, int xlineNo, int& j, int& i) const
{
    if (!m_bRangeReady)
        return false;
    if (m_nInlineInc == 0 || m_nXlineInc == 0) {
        j = 0;
        i = 0;
        return false;
    }
    const qint64 jj = (qint64(xlineNo) - m_nRangeXlineLow) / m_nXlineInc;
    const qint64 ii = (qint64(inlineNo) - m_nRangeInlineLow) / m_nInlineInc;
    return toIntPair(jj, ii, j, i);
}

// Gives indices for a section along one axis and mirrors that axis only where its index runs
// toward falling x: inlines in types 3 and 7, crosslines in types 2 and 4. With a span of 10,
// index 3 becomes 7. Lines outside the range end up at its nearest edge.
bool OvGeometryIndexTool::LineNumber2IndexXzYz(int inlineNo, int xlineNo, int& j, int& i, bool xlineAxis) const
{
    if (!LineNumberToIndex(inlineNo, xlineNo, j, i))
        return false;
    const qint64 spanI = inlineIndexSpan();
    const qint64 spanJ = xlineIndexSpan();
    qint64 outI = i;
    qint64 outJ = j;
    if (!xlineAxis && (m_MapToXYType == 3 || m_MapToXYType == 7))
        outI = spanI - outI;
    if (xlineAxis && (m_MapToXYType == 2 || m_MapToXYType == 4))
        outJ = spanJ - outJ;
    return toIntPair(clampTo(outJ, 0, spanJ), clampTo(outI, 0, spanI), j, i);
}

bool OvGeometryIndexTool::AllLineNumber2Index(int inlineNo, int xlineNo, int& j, int& i) const
{
    if (!m_bRangeReady)
        return false;
    if (m_nInlineInc == 0 || m_nXlineInc == 0) {
        j = 0;
        i = 0;
        return false;
    }
    const bool flipInline = flipsInline(m_MapToXYType);
    const bool flipXline = flipsXline(m_MapToXYType);
    const qint64 outI = flipInline ? (qint64(m_nRangeInlineHigh) - inlineNo) / m_nInlineInc
                                   : (qint64(inlineNo) - m_nRangeInlineLow) / m_nInlineInc;
    const qint64 outJ = flipXline ? (qint64(m_nRangeXlineHigh) - xlineNo) / m_nXlineInc
                                  : (qint64(xlineNo) - m_nRangeXlineLow) / m_nXlineInc;
    return toIntPair(clampTo(outJ, 0, xlineIndexSpan()), clampTo(outI, 0, inlineIndexSpan()), j, i);
}

// Reverses AllLineNumber2Index with the same flips. The line numbers are clamped to the range,
// whose bounds are ints, so the casts cannot overflow. For an empty range the inner max makes the
// low end the result.
bool OvGeometryIndexTool::AllIndex2LineNumber(int j, int i, int& inlineNo, int& xlineNo) const
{
    if (!m_bRangeReady)
        return false;
    const bool flipInline = flipsInline(m_MapToXYType);
    const bool flipXline = flipsXline(m_MapToXYType);
    const qint64 inl = flipInline ? qint64(m_nRangeInlineHigh) - qint64(m_nInlineInc) * i
                                  : qint64(m_nRangeInlineLow) + qint64(m_nInlineInc) * i;
    const qint64 xl = flipXline ? qint64(m_nRangeXlineHigh) - qint64(m_nXlineInc) * j
                                : qint64(m_nRangeXlineLow) + qint64(m_nXlineInc) * j;
    inlineNo = int(clampTo(inl, m_nRangeInlineLow, std::max(m_nRangeInlineLow, m_nRangeInlineHigh)));
    xlineNo = int(clampTo(xl, m_nRangeXlineLow, std::max(m_nRangeXlineLow, m_nRangeXlineHigh)));
    return true;
}

// Without a placement the indices counted from the survey minimum stand in for coordinates, and
// the result is false.
bool OvGeometryIndexTool::IndexToUtm(int j, int i, double& x, double& y) const
{
    if (m_nInlineInc == 0 || m_nXlineInc == 0) {
        x = 0.0;
        y = 0.0;
        return false;
    }
    const double jFromMin = double(qint64(j) + xlineOffset());
    const double iFromMin = double(qint64(i) + inlineOffset());
    if (!m_bGeometryReady) {
        x = jFromMin;
        y = iFromMin;
        return false;
    }
    x = m_dSurveyX[0] + m_a11 * jFromMin + m_a12 * iFromMin;
    y = m_dSurveyY[0] + m_a21 * jFromMin + m_a22 * iFromMin;
    return true;
}

// Applies the inverse matrix, then subtracts the offsets so that the indices count from the range
// low. With m_a11 = 25, m_a22 = 12.5, the other terms zero and a point 100 and 50 from the origin,
// det is 312.5 and both j and i are 4 without an offset. Fractions are kept.
bool OvGeometryIndexTool::UtmToIndex(double x, double y, float& j, float& i) const
{
    if (!m_bGeometryReady)
        return false;
    const double det = m_a11 * m_a22 - m_a12 * m_a21;
    // A degenerate placement maps every bin onto one line: no point has indices.
    if (det == 0.0)
        return false;
    const double dx = x - m_dSurveyX[0];
    const double dy = y - m_dSurveyY[0];
    i = float((m_a11 * dy - m_a21 * dx) / det - double(inlineOffset()));
    j = float((m_a22 * dx - m_a12 * dy) / det - double(xlineOffset()));
    return true;
}

bool OvGeometryIndexTool::UtmToIndex(double x, double y, int& j, int& i) const
{
    float fj = 0.0f;
    float fi = 0.0f;
    if (!UtmToIndex(x, y, fj, fi))
        return false;
    // Picks the nearest bin: 3.4 gives 3 and 3.6 gives 4.
    const double rj = std::trunc(double(fj) + 0.5);
    const double ri = std::trunc(double(fi) + 0.5);
    // Far outside the survey (or not a number): no int index.
    if (!(rj >= INT_MIN && rj <= INT_MAX) || !(ri >= INT_MIN && ri <= INT_MAX))
        return false;
    j = int(rj);
    i = int(ri);
    return true;
}

// Without a placement x receives the inline and y the crossline number, with false as the result.
// If the lines do not convert to indices, x and y stay as they were.
bool OvGeometryIndexTool::LineNumberToUtm(int inlineNo, int xlineNo, double& x, double& y) const
{
    if (!m_bGeometryReady) {
        x = inlineNo;
        y = xlineNo;
        return false;
    }
    int j = 0;
    int i = 0;
    if (!LineNumberToIndex(inlineNo, xlineNo, j, i))
        return false;
    return IndexToUtm(j, i, x, y);
}

bool OvGeometryIndexTool::UtmToLineNumber(double x, double y, int& inlineNo, int& xlineNo) const
{
    int j = 0;
    int i = 0;
    if (!m_bGeometryReady || !UtmToIndex(x, y, j, i) || !m_bRangeReady)
        return false;
    return IndexToLineNumber(j, i, inlineNo, xlineNo);
}

bool OvGeometryIndexTool::IsValidPoint(int inlineNo, int xlineNo) const
{
    return m_nRangeInlineLow <= inlineNo && inlineNo <= m_nRangeInlineHigh && m_nRangeXlineLow <= xlineNo &&
           xlineNo <= m_nRangeXlineHigh;
}

// Goes to the nearest bin and back, and asks whether the point sits on that bin's position within
// 0.001 map units per axis. Negative indices, below the range low, are refused.
bool OvGeometryIndexTool::containPoint(double x, double y) const
{
    int j = 0;
    int i = 0;
    if (!UtmToIndex(x, y, j, i) || j < 0 || i < 0)
        return false;
    double cx = 0.0;
    double cy = 0.0;
    if (!IndexToUtm(j, i, cx, cy))
        return false;
    return std::fabs(x - cx) < 0.001 && std::fabs(y - cy) < 0.001;
}

bool OvGeometryIndexTool::GetIndexRangeByUtm(double x1, double y1, double x2, double y2, int& jMin, int& iMin,
                                             int& jMax, int& iMax) const
{
    const CornerRange range =
        cornerRange(x1, y1, x2, y2, [this](double x, double y, int& j, int& i) { return UtmToIndex(x, y, j, i); });
    // The results are written even when a corner failed; the return value tells whether all four
    // converted. Slot 0 holds j here, whereas in GetLineNumRangeByUtm it holds the inline.
    jMin = std::max(range.low[0], 0);
    iMin = std::max(range.low[1], 0);
    jMax = int(std::min<qint64>(range.high[0], xlineIndexSpan()));
    iMax = int(std::min<qint64>(range.high[1], inlineIndexSpan()));
    return range.all;
}

bool OvGeometryIndexTool::GetLineNumRangeByUtm(double x1, double y1, double x2, double y2, int& inlineMin,
                                               int& xlineMin, int& inlineMax, int& xlineMax) const
{
    const CornerRange range = cornerRange(
        x1, y1, x2, y2, [this](double x, double y, int& inl, int& xl) { return UtmToLineNumber(x, y, inl, xl); });
    inlineMin = std::max(range.low[0], m_nRangeInlineLow);
    xlineMin = std::max(range.low[1], m_nRangeXlineLow);
    inlineMax = std::min(range.high[0], m_nRangeInlineHigh);
    xlineMax = std::min(range.high[1], m_nRangeXlineHigh);
    return range.all;
}

// Finds the map bounding box of the current line range. All four corners are needed, since in a
// rotated grid each limit can come from a different one.
bool OvGeometryIndexTool::GetUtmRangeLimit(double& xMin, double& yMin, double& xMax, double& yMax) const
{
    const int inlines[4] = {m_nRangeInlineLow, m_nRangeInlineHigh, m_nRangeInlineLow, m_nRangeInlineHigh};
    const int xlines[4] = {m_nRangeXlineLow, m_nRangeXlineHigh, m_nRangeXlineHigh, m_nRangeXlineLow};
    bool all = true;
    for (int k = 0; k < 4; ++k) {
        double x = inlines[k];
        double y = xlines[k];
        // The call stands before && so that it runs for every corner, even after one has failed.
        all = LineNumberToUtm(inlines[k], xlines[k], x, y) && all;
        xMin = k == 0 ? x : std::min(xMin, x);
        yMin = k == 0 ? y : std::min(yMin, y);
        xMax = k == 0 ? x : std::max(xMax, x);
        yMax = k == 0 ? y : std::max(yMax, y);
    }
    return all;
}

QRegion OvGeometryIndexTool::GetRegion() const
{
    return _getRegion();
}

// Uses the survey corners, not the current line range. After division by 1000, nearby corners can
// coincide: 500 and 900 both become 0.
QRegion OvGeometryIndexTool::_getRegion() const
{
    QPolygon polygon;
    for (int k = 0; k < 4; ++k)
        polygon << QPoint(regionCoordinate(m_dSurveyX[k]), regionCoordinate(m_dSurveyY[k]));
    return polygonRegion(polygon);
}

QRegion OvGeometryIndexTool::_getRegionByLine() const
{
    // The polygon through the range's corners is an axis-aligned rectangle, whose
    // filled region is the rectangle without its right and bottom edges.
    const int x1 = clampRegionCoordinate(m_nRangeXlineLow);
    const int x2 = clampRegionCoordinate(m_nRangeXlineHigh);
    const int y1 = clampRegionCoordinate(m_nRangeInlineLow);
    const int y2 = clampRegionCoordinate(m_nRangeInlineHigh);
    return QRegion(QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)));
}

// Real values are compared within 1e-5, whole numbers and flags exactly. The identity test comes
// first, so an object equals itself even if it holds a NaN.
bool OvGeometryIndexTool::operator==(const OvGeometryIndexTool& other) const
{
    if (this == &other)
        return true;
    constexpr double tolerance = 1e-5;
    const double mine[] = {m_a11, m_a12, m_a21, m_a22, m_dInlineSpc, m_dXlineSpc, m_dInlineDirection};
    const double theirs[] = {other.m_a11, other.m_a12, other.m_a21, other.m_a22,
                             other.m_dInlineSpc, other.m_dXlineSpc, other.m_dInlineDirection};
    for (size_t k = 0; k < sizeof(mine) / sizeof(mine[0]); ++k) {
        if (!nearlyEqual(mine[k], theirs[k], tolerance))
            return false;
    }
    for (int k = 0; k < 4; ++k) {
        if (!nearlyEqual(m_dSurveyX[k], other.m_dSurveyX[k], tolerance) ||
            !nearlyEqual(m_dSurveyY[k], other.m_dSurveyY[k], tolerance))
            return false;
    }
    return m_nInlineMin == other.m_nInlineMin && m_nInlineMax == other.m_nInlineMax &&
           m_nInlineInc == other.m_nInlineInc && m_nInline == other.m_nInline && m_nXlineMin == other.m_nXlineMin &&
           m_nXlineMax == other.m_nXlineMax && m_nXlineInc == other.m_nXlineInc && m_nXline == other.m_nXline &&
           m_nRangeInlineLow == other.m_nRangeInlineLow && m_nRangeXlineLow == other.m_nRangeXlineLow &&
           m_nRangeInlineHigh == other.m_nRangeInlineHigh && m_nRangeXlineHigh == other.m_nRangeXlineHigh &&
           m_MapToXYType == other.m_MapToXYType && m_bXLineClockwise == other.m_bXLineClockwise &&
           m_bGeometryReady == other.m_bGeometryReady && m_bRangeReady == other.m_bRangeReady &&
           m_bSwapXY == other.m_bSwapXY && m_bSetLineRange == other.m_bSetLineRange;
}

// Comparing the matrices also compares spacing and handedness. The azimuths must agree once cut to
// tenths of a degree: 12.31 and 12.39 both give 123, but 12.41 gives 124.
bool OvGeometryIndexTool::IsDirectionSame(const OvGeometryIndexTool& other) const
{
    constexpr double tolerance = 0.01;
    return nearlyEqual(m_a11, other.m_a11, tolerance) && nearlyEqual(m_a12, other.m_a12, tolerance) &&
           nearlyEqual(m_a21, other.m_a21, tolerance) && nearlyEqual(m_a22, other.m_a22, tolerance) &&
           std::trunc(m_dInlineDirection * 10.0) == std::trunc(other.m_dInlineDirection * 10.0);
}

// Compares line numbers only; where the grids lie on the map plays no part.
bool OvGeometryIndexTool::Intersects(const OvGeometryIndexTool& other) const
{
    return _getRegionByLine().intersects(other._getRegionByLine());
}

// True as soon as the two map regions overlap; they need not be equal.
bool OvGeometryIndexTool::hasSameRegion(const OvGeometryIndexTool& other) const
{
    return !_getRegion().intersected(other._getRegion()).isEmpty();
}

bool OvGeometryIndexTool::IsCompatble(const OvGeometryIndexTool& other) const
{
    if (!IsDirectionSame(other) || !hasSameRegion(other))
        return false;
    // One of the two grids has a bin on its own origin.
    return containPoint(m_dSurveyX[0], m_dSurveyY[0]) || other.containPoint(other.m_dSurveyX[0], other.m_dSurveyY[0]);
}
