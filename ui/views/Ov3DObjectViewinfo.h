#pragma once

#include "OvValueColors.h"
#include "OvViewInfoBase.h"

#include <QColor>
#include <QString>

// The colour settings of a spatial data node in one view: which colour map colours
// the values and over which range, which values stay transparent, or one fixed colour.
class Ov3DObjectViewinfo : public OvViewInfoBase
{
    OV_DECLARE_RUNTIME(Ov3DObjectViewinfo)

public:
    Ov3DObjectViewinfo();
    ~Ov3DObjectViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    // Both ranges come from the value range of the object's info.
    bool InitByDataObject(OvObject* object) override;
    bool copy(OvViewInfoBase* other) override;

    // An index that names no colour map falls back to map 0, so drawing never asks for missing tables.
    void SetColorIndex(unsigned int index);
    unsigned int GetColorIndex() const { return m_nColorIndex; }
    QString GetColormapName() const { return m_strColormapName; }
    bool IsReverseColormap() const { return m_bReverseColormap; }
    void SetReverseColormap(bool on) { m_bReverseColormap = on; }

    bool IsUseSingleColor() const { return m_bUseSingleColor; }
    void SetUseSingleColor(bool on) { m_bUseSingleColor = on; }
    QColor GetSingleColor() const { return m_singleColor; }
    void SetSingleColor(const QColor& color) { m_singleColor = color; }

    double GetDisplayMax() const { return m_dDisplayMax; }
    double GetDisplayMin() const { return m_dDisplayMin; }
    void SetDisplayMaxMin(double maximum, double minimum)
    {
        m_dDisplayMax = maximum;
        m_dDisplayMin = minimum;
    }
    double GetDataMax() const { return m_dDataMax; }
    double GetDataMin() const { return m_dDataMin; }
    void SetDataMaxMin(double maximum, double minimum)
    {
        m_dDataMax = maximum;
        m_dDataMin = minimum;
    }

    bool IsShowLegend() const { return m_bShowLegend; }
    void SetShowLegend(bool on) { m_bShowLegend = on; }
    // True: the colour map spans the data range; false: the display range.
    bool IsColorInDataRange() const { return m_bColorInDataRange; }
    void SetColorInDataRange(bool on) { m_bColorInDataRange = on; }
    bool IsTransparentLarger() const { return m_bTransparentLarger; }
    void SetTransparentLarger(bool on) { m_bTransparentLarger = on; }
    bool IsTransparentSmaller() const { return m_bTransparentSmaller; }
    void SetTransparentSmaller(bool on) { m_bTransparentSmaller = on; }

    bool GetNormalColormap(bool reverse, unsigned char*& red, unsigned char*& green, unsigned char*& blue) const;
    bool GetNormalColormap(unsigned char*& red, unsigned char*& green, unsigned char*& blue) const;

    bool IsDisplayValid() const { return m_dDisplayMin <= m_dDisplayMax; }
    // False for a value that the transparency flags hide.
    bool IsDisplayValue(double value) const;
    // The colour of the value and true; the single colour and false when the range in use is empty.
    bool GetRGBColor(double value, unsigned char& r, unsigned char& g, unsigned char& b) const;
    // The same rule for many values at once: red, green and blue of value i go to rgb + i * stride.
    bool GetRGBColors(const double* values, qint64 count, unsigned char* rgb, int stride) const;
    // The rule of GetRGBColors and IsDisplayValue with the colour map's tables, for a worker thread.
    OvValueColors GetValueColors() const;

protected:
    QString m_strColormapName;
    unsigned int m_nColorIndex = 0;
    bool m_bReverseColormap = false;
    bool m_bUseSingleColor = false;
    QColor m_singleColor = QColor(255, 255, 255, 255);
    double m_dDisplayMax;
    double m_dDisplayMin;
    bool m_bShowLegend = true;
    bool m_bColorInDataRange = true;
    bool m_bTransparentLarger = true;
    bool m_bTransparentSmaller = true;
    double m_dDataMax;
    double m_dDataMin;

private:
    // The rule without the tables.
    OvValueColors rule() const;
    void copyOwnFields(const Ov3DObjectViewinfo& other);
};
