#pragma once

#include "Ov3DObjectViewinfo.h"

// How a magnetic section shows in a section window: as stacked traces or as a plane. Colours spread over the display range.
class OvSecMagneticSectionViewinfo : public Ov3DObjectViewinfo
{
    OV_DECLARE_RUNTIME(OvSecMagneticSectionViewinfo)

public:
    OvSecMagneticSectionViewinfo();
    ~OvSecMagneticSectionViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    // The slice spacing from the section's volume; false when the volume is gone.
    bool InitByDataObject(OvObject* object) override;
    bool copy(OvViewInfoBase* other) override;
    // The "Section" and "Colormap" pages of a properties dialog.
    bool CreateUIWidgets(QWidget* dialog) override;

    bool m_bWaveDisplay = true;
    double m_dAmplitudeScale = 1;
    double m_dSliceSpacing = 100;
};
