#include "Ov3DObjectViewinfo.h"

#include "OrveArchive.h"
#include "Ov3DObject.h"
#include "Ov3DObjectInfo.h"
#include "OvSerializeHelpers.h"
#include "OvStaticColormap.h"

#include <cfloat>
#include <cmath>

OV_IMPLEMENT_RUNTIME(Ov3DObjectViewinfo, OvViewInfoBase, sizeof(Ov3DObjectViewinfo))

namespace {

// A range narrower than this gives no colour scale.
bool isUsableRange(double minimum, double maximum)
{
    const double width = maximum - minimum;
    return minimum < maximum && !(width > -1e-20 && width < 1e-20);
}

} // namespace

Ov3DObjectViewinfo::Ov3DObjectViewinfo()
    : m_strColormapName(OvStaticColormap::Instance()->IndexToName(0)),
      m_dDisplayMax(-DBL_MAX),
      m_dDisplayMin(DBL_MAX),
      m_dDataMax(-DBL_MAX),
      m_dDataMin(DBL_MAX)
{
}

Ov3DObjectViewinfo::~Ov3DObjectViewinfo() = default;

bool Ov3DObjectViewinfo::InitByDataObject(OvObject* object)
{
    m_bInitedByObject = false;
    auto* spatial = dynamic_cast<Ov3DObject*>(object);
    Ov3DObjectInfo* info = spatial ? spatial->Get3DDataObjInfo() : nullptr;
    if (!info)
        return false;
    m_dDataMax = m_dDisplayMax = info->dataMax;
    m_dDataMin = m_dDisplayMin = info->dataMin;
    if (!(info->dataMax >= info->dataMin))
        return false;
    m_bInitedByObject = true;
    return true;
}

bool Ov3DObjectViewinfo::copy(OvViewInfoBase* other)
{
    if (!other || other == this)
        return false;
    auto* source = dynamic_cast<Ov3DObjectViewinfo*>(other);
    if (!source || !OvViewInfoBase::copy(other))
        return false;
    copyOwnFields(*source);
    return true;
}

void Ov3DObjectViewinfo::copyOwnFields(const Ov3DObjectViewinfo& other)
{
    m_strColormapName = other.m_strColormapName;
    m_nColorIndex = other.m_nColorIndex;
    m_bReverseColormap = other.m_bReverseColormap;
    m_bUseSingleColor = other.m_bUseSingleColor;
    m_singleColor = other.m_singleColor;
    m_dDisplayMax = other.m_dDisplayMax;
    m_dDisplayMin = other.m_dDisplayMin;
    m_bShowLegend = other.m_bShowLegend;
    m_bColorInDataRange = other.m_bColorInDataRange;
    m_bTransparentLarger = other.m_bTransparentLarger;
    m_bTransparentSmaller = other.m_bTransparentSmaller;
    m_dDataMax = other.m_dDataMax;
    m_dDataMin = other.m_dDataMin;
}

void Ov3DObjectViewinfo::SetColorIndex(unsigned int index)
{
    OvStaticColormap* catalogue = OvStaticColormap::Instance();
    QString name = catalogue->IndexToName(index);
    if (name.isEmpty()) {
        index = 0;
        name = catalogue->IndexToName(0);
    }
    m_nColorIndex = index;
    m_strColormapName = name;
}

bool Ov3DObjectViewinfo::GetNormalColormap(bool reverse, unsigned char*& red, unsigned char*& green,
                                           unsigned char*& blue) const
{
    red = green = blue = nullptr;
    return OvStaticColormap::Instance()->GetNormalColormap(m_nColorIndex, reverse, red, green, blue) && red &&
           green && blue;
}

bool Ov3DObjectViewinfo::GetNormalColormap(unsigned char*& red, unsigned char*& green, unsigned char*& blue) const
{
    return GetNormalColormap(m_bReverseColormap, red, green, blue);
}

bool Ov3DObjectViewinfo::IsDisplayValue(double value) const
{
    if (m_bTransparentLarger && value > m_dDisplayMax)
        return false;
    if (m_bTransparentSmaller && value < m_dDisplayMin)
        return false;
    return true;
}

bool Ov3DObjectViewinfo::hasUsableRange() const
{
    return m_bColorInDataRange ? isUsableRange(m_dDataMin, m_dDataMax) : isUsableRange(m_dDisplayMin, m_dDisplayMax);
}

int Ov3DObjectViewinfo::colorIndex(double value) const
{
    double position = 0.0;
    if (m_bColorInDataRange) {
        double clamped = value;
        if (clamped < m_dDisplayMin)
            clamped = m_dDisplayMin;
        if (clamped > m_dDisplayMax)
            clamped = m_dDisplayMax;
        position = (clamped - m_dDataMin) * 255.0 / (m_dDataMax - m_dDataMin);
    } else {
        position = (value - m_dDisplayMin) * 255.0 / (m_dDisplayMax - m_dDisplayMin);
    }
    // Clamp before converting: a far-out value must not overflow the integer.
    position = std::trunc(position);
    if (position >= 255.0)
        return 255;
    if (position > 0.0)
        return static_cast<int>(position);
    return 0;
}

bool Ov3DObjectViewinfo::GetRGBColor(double value, unsigned char& r, unsigned char& g, unsigned char& b) const
{
    unsigned char rgb[3];
    const bool result = GetRGBColors(&value, 1, rgb, 3);
    r = rgb[0];
    g = rgb[1];
    b = rgb[2];
    return result;
}

bool Ov3DObjectViewinfo::GetRGBColors(const double* values, qint64 count, unsigned char* rgb, int stride) const
{
    const unsigned char single[3] = {static_cast<unsigned char>(m_singleColor.red()),
                                     static_cast<unsigned char>(m_singleColor.green()),
                                     static_cast<unsigned char>(m_singleColor.blue())};
    const auto fill = [&](qint64 i, const unsigned char* colour) {
        unsigned char* out = rgb + i * stride;
        out[0] = colour[0];
        out[1] = colour[1];
        out[2] = colour[2];
    };
    const auto fillSingle = [&] {
        for (qint64 i = 0; i < count; ++i)
            fill(i, single);
    };
    if (m_bUseSingleColor) {
        fillSingle();
        return true;
    }
    // No tables (a map that left the catalogue) or an empty range: the single colour, never a null table.
    unsigned char* red = nullptr;
    unsigned char* green = nullptr;
    unsigned char* blue = nullptr;
    if (!hasUsableRange() || !GetNormalColormap(red, green, blue)) {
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

bool Ov3DObjectViewinfo::Serialize(OrveArchive& ar)
{
    if (!OvViewInfoBase::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "Ov3DObjectViewinfo"))
        return false;
    if (ar.IsStoring()) {
        ar << m_dDataMax << m_dDataMin << m_strColormapName << m_bReverseColormap << m_bUseSingleColor
           << m_singleColor << m_dDisplayMax << m_dDisplayMin << m_bTransparentLarger << m_bTransparentSmaller
           << m_bShowLegend << m_bColorInDataRange;
        return ar.IsOk();
    }
    Ov3DObjectViewinfo read;
    ar >> read.m_dDataMax >> read.m_dDataMin >> read.m_strColormapName >> read.m_bReverseColormap >>
        read.m_bUseSingleColor >> read.m_singleColor >> read.m_dDisplayMax >> read.m_dDisplayMin >>
        read.m_bTransparentLarger >> read.m_bTransparentSmaller >> read.m_bShowLegend >> read.m_bColorInDataRange;
    if (!ar.IsOk())
        return false;
    // The map is found again by name: custom maps may sit at other indexes now. The stored name is kept.
    unsigned int index = 0;
    OvStaticColormap::Instance()->NameToIndex(read.m_strColormapName, index);
    read.m_nColorIndex = index;
    copyOwnFields(read);
    return true;
}
