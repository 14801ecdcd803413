#pragma once

#include "OvObject.h"

#include <QColor>

// The look of one GL scene. Colours hold red in the lowest byte, then green, then blue.
// Not persisted: every view starts with these defaults.
class OvGlSceneSettingInfo : public OvObject
{
    OV_DECLARE_RUNTIME(OvGlSceneSettingInfo)

public:
    OvGlSceneSettingInfo();
    ~OvGlSceneSettingInfo() override;
    OvGlSceneSettingInfo(const OvGlSceneSettingInfo& other);
    OvGlSceneSettingInfo& operator=(const OvGlSceneSettingInfo& other);

    // Writes and checks the part version only; the settings themselves are not stored.
    bool Serialize(OrveArchive& ar) override;

    QColor GetBkColor() const { return ToColor(m_nBkColor); }
    QColor GetAxisColor() const { return ToColor(m_nAxisColor); }
    QColor GetBoundBoxColor() const { return ToColor(m_nBoundBoxColor); }

    static QColor ToColor(quint64 rgb);
    static quint64 FromColor(const QColor& color);

    quint64 m_nBkColor = 0x000000;
    bool m_bLighting = true;
    float m_fLightIntensity = 1.0f;
    bool m_bShowAxes = true;
    quint64 m_nAxisColor = 0xFFFFFF;
    int m_nAxisLineWidth = 2;
    int m_nAxisLinePattern = 0xFFFF;
    bool m_bShowBoundBox = true;
    quint64 m_nBoundBoxColor = 0x00FF00;
    int m_nBoundBoxLineWidth = 1;
    int m_nBoundBoxLinePattern = 0xFFFF;
};
