/*
 * Maps values to colours with plain numbers and table pointers alone. GetRGBColors splits the
 * stored block into three channels and hands them to mapColors, which picks the single colour or
 * looks up colorIndex for each value. Visibility is separate: mapColors colours hidden values too,
 * so callers must ask IsDisplayValue themselves.
 */
#include "OvValueColors.h"

#include <algorithm>
#include <cmath>

namespace {

// A range narrower than this gives no colour scale.
bool isUsableRange(double minimum, double maximum)
{
    const double width = maximum - minimum;
    // Keeps the divisor in colorIndex away from zero; a NaN bound fails the first comparison.
    return minimum < maximum && !(width > -1e-20 && width < 1e-20);
}

} // namespace

bool OvValueColors::IsDisplayValue(double value) const
{
    // The limits themselves are shown, and so is NaN, as it fails both comparisons.
    if (m_bTransparentLarger && value > m_dDisplayMax)
        return false;
    if (m_bTransparentSmaller && value < m_dDisplayMin)
        return false;
    return true;
}

bool OvValueColors::operator==(const OvValueColors& other) const
{
    // The same block, or two nulls, match at once; separate blocks are compared by content, so
    // equal snapshots taken at different times still match.
    const bool sameTables = m_tables == other.m_tables || (m_tables && other.m_tables && *m_tables == *other.m_tables);
    return sameTables && m_bUseSingleColor == other.m_bUseSingleColor &&
           std::equal(m_single, m_single + 3, other.m_single) && m_dDisplayMax == other.m_dDisplayMax &&
           m_dDisplayMin == other.m_dDisplayMin && m_dDataMax == other.m_dDataMax && m_dDataMin == other.m_dDataMin &&
           m_bColorInDataRange == other.m_bColorInDataRange && m_bTransparentLarger == other.m_bTransparentLarger &&
           m_bTransparentSmaller == other.m_bTransparentSmaller;
}

bool OvValueColors::hasUsableRange() const
{
    return m_bColorInDataRange ? isUsableRange(m_dDataMin, m_dDataMax) : isUsableRange(m_dDisplayMin, m_dDisplayMax);
}

int OvValueColors::colorIndex(double value) const
{
    double position = 0.0;
    // The scale spans the data range, but values stop at the display limits. With data 0 to 100
    // and display 20 to 80, a value of 90 is held at 80 and gives 80 * 255 / 100 = 204.
    if (m_bColorInDataRange) {
        double clamped = value;
        if (clamped < m_dDisplayMin)
            clamped = m_dDisplayMin;
        if (clamped > m_dDisplayMax)
            clamped = m_dDisplayMax;
        position = (clamped - m_dDataMin) * 255.0 / (m_dDataMax - m_dDataMin);
    } else {
        // The scale spans the display range: with 20 to 80, a value of 50 gives 30 * 255 / 60 =
        // 127.5, so entry 127, while 5 gives a negative position and ends at entry 0.
        position = (value - m_dDisplayMin) * 255.0 / (m_dDisplayMax - m_dDisplayMin);
    }
    // Clamp before converting: a far-out value must not overflow the integer.
    position = std::trunc(position);
    if (position >= 255.0)
        return 255;
    if (position > 0.0)
        return static_cast<int>(position);
    // NaN also ends here, since both comparisons above are false for it.
    return 0;
}

bool OvValueColors::GetRGBColors(const double* values, qint64 count, unsigned char* rgb, int stride) const
{
    const unsigned char* tables = m_tables ? m_tables->data() : nullptr;
    return mapColors(values, count, rgb, stride, tables, tables ? tables + 256 : nullptr,
                     tables ? tables + 512 : nullptr);
}

bool OvValueColors::mapColors(const double* values, qint64 count, unsigned char* rgb, int stride,
                              const unsigned char* red, const unsigned char* green, const unsigned char* blue) const
{
    const auto fill = [&](qint64 i, const unsigned char* colour) {
        // Only three bytes are written per value, so a stride of 4 leaves the fourth byte as the
        // caller set it.
        unsigned char* out = rgb + i * stride;
        out[0] = colour[0];
        out[1] = colour[1];
        out[2] = colour[2];
    };
    const auto fillSingle = [&] {
        for (qint64 i = 0; i < count; ++i)
            fill(i, m_single);
    };
    // Tested before the range, so a chosen single colour counts as success even when the range is
    // empty.
    if (m_bUseSingleColor) {
        fillSingle();
        return true;
    }
    // No tables (a map that left the catalogue) or an empty range: the single colour, never a null table.
    if (!hasUsableRange() || !red || !green || !blue) {
        fillSingle();
        return false;
    }
    for (qint64 i = 0; i < count; ++i) {
        const int index = colorIndex(values[i]);
        const unsigned char colour[3] = {red[index], green[index], blue[index]};
        fill(i, colour);
    }
    return true;
}
