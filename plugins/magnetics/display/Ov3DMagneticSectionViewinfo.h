#pragma once

#include "Ov3DObjectViewinfo.h"

// How a magnetic section shows in a 3D or face view: as a coloured plane or as filled waves. Colours spread over the display range.
class Ov3DMagneticSectionViewinfo : public Ov3DObjectViewinfo
{
    OV_DECLARE_RUNTIME(Ov3DMagneticSectionViewinfo)

public:
    Ov3DMagneticSectionViewinfo();
    ~Ov3DMagneticSectionViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    // The slice spacing from the section's volume; false when the volume is gone.
    bool InitByDataObject(OvObject* object) override;
    bool copy(OvViewInfoBase* other) override;
    // The "Section" and "Colormap" pages of a properties dialog.
    bool CreateUIWidgets(QWidget* dialog) override;

    bool m_bWaveDisplay = false;
    double m_dAmplitudeScale = 1;
    double m_dSliceSpacing = 100;
};
