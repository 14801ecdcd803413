#pragma once

#include "Ov3DObjectViewinfo.h"

// How a magnetic volume shows in a view: which of its line, station and horizontal
// slice sections are drawn, at which indices, and how far apart its slices stand.
class OvMagneticProspectVolumeViewinfo : public Ov3DObjectViewinfo
{
    OV_DECLARE_RUNTIME(OvMagneticProspectVolumeViewinfo)

public:
    OvMagneticProspectVolumeViewinfo();
    ~OvMagneticProspectVolumeViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    // Spacing and the middle indices from the volume; the display flags stay.
    bool InitByDataObject(OvObject* object) override;
    bool copy(OvViewInfoBase* other) override;
    // The "Magnetic" and "Colormap" pages of a properties dialog.
    bool CreateUIWidgets(QWidget* dialog) override;

    double m_dSliceSpacing = 100;
    bool m_bSliceDisplay = true;
    bool m_bLineDisplay = true;
    bool m_bStationDisplay = true;
    qint32 m_nSliceIndex = 0;
    qint32 m_nLineIndex = 0;
    qint32 m_nStationIndex = 0;
};
