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

bool Ov3DObjectViewinfo::GetRGBColor(double value, unsigned char& r, unsigned char& g, unsigned char& b) const
{
    const auto singleColor = [&] {
        r = static_cast<unsigned char>(m_singleColor.red());
        g = static_cast<unsigned char>(m_singleColor.green());
        b = static_cast<unsigned char>(m_singleColor.blue());
    };
    if (m_bUseSingleColor) {
        singleColor();
        return true;
    }
    double position = 0.0;
    if (m_bColorInDataRange) {
        if (!isUsableRange(m_dDataMin, m_dDataMax)) {
            singleColor();
            return false;
        }
        double clamped = value;
        if (clamped < m_dDisplayMin)
            clamped = m_dDisplayMin;
        if (clamped > m_dDisplayMax)
            clamped = m_dDisplayMax;
        position = (clamped - m_dDataMin) * 255.0 / (m_dDataMax - m_dDataMin);
    } else {
        if (!isUsableRange(m_dDisplayMin, m_dDisplayMax)) {
            singleColor();
            return false;
        }
        position = (value - m_dDisplayMin) * 255.0 / (m_dDisplayMax - m_dDisplayMin);
    }
    // Clamp before converting: a far-out value must not overflow the integer.
    position = std::trunc(position);
    int index = 0;
    if (position >= 255.0)
        index = 255;
    else if (position > 0.0)
        index = static_cast<int>(position);
    unsigned char* red = nullptr;
    unsigned char* green = nullptr;
    unsigned char* blue = nullptr;
    if (!GetNormalColormap(red, green, blue)) {
        singleColor();
        return false;
    }
    r = red[index];
    g = green[index];
    b = blue[index];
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
