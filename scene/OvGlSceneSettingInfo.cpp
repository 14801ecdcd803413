/*
 * Copies the look settings of a GL scene, converts its packed colours to and from QColor, and
 * archives a version number in place of the settings.
 */
#include "OvGlSceneSettingInfo.h"

#include "OrveArchive.h"

OV_IMPLEMENT_RUNTIME(OvGlSceneSettingInfo, OvObject, sizeof(OvGlSceneSettingInfo))

OvGlSceneSettingInfo::OvGlSceneSettingInfo() = default;

OvGlSceneSettingInfo::~OvGlSceneSettingInfo() = default;

// Members start from their defaults and the assignment then copies them, so a field left out of
// operator= silently keeps its default in every copy.
OvGlSceneSettingInfo::OvGlSceneSettingInfo(const OvGlSceneSettingInfo& other) : OvObject()
{
    *this = other;
}

OvGlSceneSettingInfo& OvGlSceneSettingInfo::operator=(const OvGlSceneSettingInfo& other)
{
    if (this == &other)
        return *this;
    OvObject::operator=(other);
    m_nBkColor = other.m_nBkColor;
    m_bLighting = other.m_bLighting;
    m_fLightIntensity = other.m_fLightIntensity;
    m_bShowAxes = other.m_bShowAxes;
    m_nAxisColor = other.m_nAxisColor;
    m_nAxisLineWidth = other.m_nAxisLineWidth;
    m_nAxisLinePattern = other.m_nAxisLinePattern;
    m_bShowBoundBox = other.m_bShowBoundBox;
    m_nBoundBoxColor = other.m_nBoundBoxColor;
    m_nBoundBoxLineWidth = other.m_nBoundBoxLineWidth;
    m_nBoundBoxLinePattern = other.m_nBoundBoxLinePattern;
    return *this;
}

QColor OvGlSceneSettingInfo::ToColor(quint64 rgb)
{
    // Bits above the lowest 24 are ignored and alpha is fixed: 0x00FF00 gives red 0, green 255,
    // blue 0, opaque.
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF), 255);
}

quint64 OvGlSceneSettingInfo::FromColor(const QColor& color)
{
    return quint64(color.red()) | (quint64(color.green()) << 8) | (quint64(color.blue()) << 16);
}

bool OvGlSceneSettingInfo::Serialize(OrveArchive& ar)
{
    if (!OvObject::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar << quint16(1);
        return ar.IsOk();
    }
    quint16 version = 0;
    ar >> version;
    // A version other than 1 fails the read even when the archive itself is fine.
    return ar.IsOk() && version == 1;
}
