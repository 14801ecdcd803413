#pragma once

#include "Ov3DObjectViewinfo.h"

#include <QColor>

#include <vector>

// The display settings of one attribute layer.
struct OvScatteredLayerSetting
{
    int m_nLayerIndex = 0;
    bool m_bVisible = true;
    quint16 m_nColormapIndex = 0;
    bool m_bColormapReversed = false;
    int m_nPointSize = 2;
    int m_nPointShape = 0;
    bool m_bSingleColor = false;
    QColor m_color = QColor(128, 128, 128, 255);

    bool operator==(const OvScatteredLayerSetting& other) const
    {
        return m_nLayerIndex == other.m_nLayerIndex && m_bVisible == other.m_bVisible &&
               m_nColormapIndex == other.m_nColormapIndex && m_bColormapReversed == other.m_bColormapReversed &&
               m_nPointSize == other.m_nPointSize && m_nPointShape == other.m_nPointShape &&
               m_bSingleColor == other.m_bSingleColor && m_color == other.m_color;
    }
};

// How the layers of attribute points show in one view: one copy of the points per
// layer, each shifted a further step, coloured by its own colour map, one colour map
// for all, or one colour. Only the colour settings are stored with the project; the
// layer records start afresh after a reload.
class OvScatteredLayersViewinfo : public Ov3DObjectViewinfo
{
    OV_DECLARE_RUNTIME(OvScatteredLayersViewinfo)

public:
    enum EColorMode { eItemCustom = 0, eSameSingleColor = 1, eSameColormap = 2 };

    OvScatteredLayersViewinfo();
    ~OvScatteredLayersViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    // One record per layer of the parent attribute points; the z step is a tenth of
    // the smaller horizontal extent.
    bool InitByDataObject(OvObject* object) override;
    bool copy(OvViewInfoBase* other) override;
    bool CreateUIWidgets(QWidget* dialog) override;
    // The colour tables of a layer's own map; false for a layer without a record.
    bool GetLayerColormap(int layer, unsigned char*& red, unsigned char*& green, unsigned char*& blue) const;

    int m_nPointSize = 2;
    int m_nPointShape = 0;
    int m_nColorMode = eSameColormap;
    bool m_bSamePointSize = true;
    bool m_bSamePointShape = true;
    double m_dOffsetX = 0;
    double m_dOffsetY = 0;
    double m_dOffsetZ = 1000;
    std::vector<OvScatteredLayerSetting> m_vecLayers;
};
