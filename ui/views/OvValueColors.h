#pragma once

#include <QtGlobal>

#include <array>
#include <memory>

// The colour rule of a view info (Ov3DObjectViewinfo) held as plain numbers with a copy
// of its colour map's tables: taken in the GUI thread, it colours values in a worker
// thread, where neither the view info nor the colour map catalogue may be read.
class OvValueColors
{
public:
    // The colour of value i at rgb + i * stride and true; the single colour and false when
    // the range in use is empty or the colour map had no tables.
    bool GetRGBColors(const double* values, qint64 count, unsigned char* rgb, int stride) const;
    // False for a value that the transparency flags hide.
    bool IsDisplayValue(double value) const;
    // The same colour for every value and the same values hidden.
    bool operator==(const OvValueColors& other) const;
    bool operator!=(const OvValueColors& other) const { return !(*this == other); }

private:
    friend class Ov3DObjectViewinfo;

    bool hasUsableRange() const;
    // The colour-table entry of the value; the range in use must be usable.
    int colorIndex(double value) const;
    // GetRGBColors with the given tables, null when there are none.
    bool mapColors(const double* values, qint64 count, unsigned char* rgb, int stride, const unsigned char* red,
                   const unsigned char* green, const unsigned char* blue) const;

    bool m_bUseSingleColor = false;
    unsigned char m_single[3] = {255, 255, 255};
    double m_dDisplayMax = 0, m_dDisplayMin = 0, m_dDataMax = 0, m_dDataMin = 0;
    bool m_bColorInDataRange = true;
    bool m_bTransparentLarger = true;
    bool m_bTransparentSmaller = true;
    // Red, green and blue of the 256 entries, one after the other; null without tables.
    std::shared_ptr<const std::array<unsigned char, 3 * 256>> m_tables;
};
