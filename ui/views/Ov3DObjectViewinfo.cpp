/*
 * Holds the colour settings of a spatial object in a view and answers which colour a value gets
 * and whether it is shown. InitByDataObject fills the data and display ranges, and rule() packs
 * the settings into an OvValueColors, which does the arithmetic. GetRGBColors lends the
 * catalogue's tables to that rule for one call, while GetValueColors copies them so that its
 * result can be used apart from this object. Copying and loading both end in copyOwnFields.
 */
#include "Ov3DObjectViewinfo.h"

#include "OrveArchive.h"
#include "Ov3DObject.h"
#include "Ov3DObjectInfo.h"
#include "OvSerializeHelpers.h"
#include "OvStaticColormap.h"

#include <algorithm>
#include <cfloat>

OV_IMPLEMENT_RUNTIME(Ov3DObjectViewinfo, OvViewInfoBase, sizeof(Ov3DObjectViewinfo))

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
    // Cleared first, so a failed initialisation does not leave the flag from an earlier success.
    m_bInitedByObject = false;
    auto* spatial = dynamic_cast<Ov3DObject*>(object);
    Ov3DObjectInfo* info = spatial ? spatial->Get3DDataObjInfo() : nullptr;
    if (!info)
        return false;
    m_dDataMax = m_dDisplayMax = info->dataMax;
    m_dDataMin = m_dDisplayMin = info->dataMin;
    // Written as a negation so that a NaN bound fails too. Equal bounds, such as 5 and 5, pass
    // here, but give no colour scale later. On failure the ranges have already been overwritten.
    if (!(info->dataMax >= info->dataMin))
        return false;
    m_bInitedByObject = true;
    return true;
}

bool Ov3DObjectViewinfo::copy(OvViewInfoBase* other)
{
    if (!other || other == this)
        return false;
    // The type is checked before the base copies anything, so a source of another kind leaves this
    // object unchanged.
    auto* source = dynamic_cast<Ov3DObjectViewinfo*>(other);
    if (!source || !OvViewInfoBase::copy(other))
        return false;
    copyOwnFields(*source);
    return true;
}

// Used by copy and by the loading half of Serialize: a field missing here is lost in both. Base
// class fields are not included.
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
    // Index and name are replaced together, so the fallback leaves both describing map 0.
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
    // Cleared first so that stale caller pointers cannot pass for tables; success needs all three
    // channels.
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
    return rule().IsDisplayValue(value);
}

// Leaves m_tables null and drops the alpha of the single colour, since the rule carries only red,
// green and blue.
OvValueColors Ov3DObjectViewinfo::rule() const
{
    OvValueColors rule;
    rule.m_bUseSingleColor = m_bUseSingleColor;
    rule.m_single[0] = static_cast<unsigned char>(m_singleColor.red());
    rule.m_single[1] = static_cast<unsigned char>(m_singleColor.green());
    rule.m_single[2] = static_cast<unsigned char>(m_singleColor.blue());
    rule.m_dDisplayMax = m_dDisplayMax;
    rule.m_dDisplayMin = m_dDisplayMin;
    rule.m_dDataMax = m_dDataMax;
    rule.m_dDataMin = m_dDataMin;
    rule.m_bColorInDataRange = m_bColorInDataRange;
    rule.m_bTransparentLarger = m_bTransparentLarger;
    rule.m_bTransparentSmaller = m_bTransparentSmaller;
    return rule;
}

OvValueColors Ov3DObjectViewinfo::GetValueColors() const
{
    OvValueColors colors = rule();
    unsigned char* red = nullptr;
    unsigned char* green = nullptr;
    unsigned char* blue = nullptr;
    // Without tables the result is still usable: its GetRGBColors then writes the single colour,
    // returning true if that was chosen and false if it is a fallback.
    if (!m_bUseSingleColor && colors.hasUsableRange() && GetNormalColormap(red, green, blue)) {
        // One block holds red at 0 to 255, green at 256 to 511 and blue at 512 to 767, the offsets
        // OvValueColors::GetRGBColors relies on. Copies of the result share this block.
        auto tables = std::make_shared<std::array<unsigned char, 3 * 256>>();
        std::copy(red, red + 256, tables->begin());
        std::copy(green, green + 256, tables->begin() + 256);
        std::copy(blue, blue + 256, tables->begin() + 512);
        colors.m_tables = std::move(tables);
    }
    return colors;
}

bool Ov3DObjectViewinfo::GetRGBColor(double value, unsigned char& r, unsigned char& g, unsigned char& b) const
{
    // Needs no initial value: mapColors writes all three bytes on every path, including when it
    // returns false.
    unsigned char rgb[3];
    const bool result = GetRGBColors(&value, 1, rgb, 3);
    r = rgb[0];
    g = rgb[1];
    b = rgb[2];
    return result;
}

bool Ov3DObjectViewinfo::GetRGBColors(const double* values, qint64 count, unsigned char* rgb, int stride) const
{
    const OvValueColors colors = rule();
    // The tables only when they are used: asking for them may prepare a map.
    unsigned char* red = nullptr;
    unsigned char* green = nullptr;
    unsigned char* blue = nullptr;
    // The result can be ignored because mapColors itself checks each pointer for null.
    if (!m_bUseSingleColor && colors.hasUsableRange())
        GetNormalColormap(red, green, blue);
    return colors.mapColors(values, count, rgb, stride, red, green, blue);
}

bool Ov3DObjectViewinfo::Serialize(OrveArchive& ar)
{
    if (!OvViewInfoBase::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "Ov3DObjectViewinfo"))
        return false;
    if (ar.IsStoring()) {
        // The order is the file format and must match the reads below. The colour index is not
        // stored, as it is derived from the name on loading.
        ar << m_dDataMax << m_dDataMin << m_strColormapName << m_bReverseColormap << m_bUseSingleColor
           << m_singleColor << m_dDisplayMax << m_dDisplayMin << m_bTransparentLarger << m_bTransparentSmaller
           << m_bShowLegend << m_bColorInDataRange;
        return ar.IsOk();
    }
    // Loading into a temporary keeps this class's fields intact when the archive fails midway; the
    // base part has already been read by then.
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
