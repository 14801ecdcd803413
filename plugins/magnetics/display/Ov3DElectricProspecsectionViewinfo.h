#pragma once

#include "Ov3DObjectViewinfo.h"

// How an electric section shows in a 3D view: the colour settings only.
class Ov3DElectricProspecsectionViewinfo : public Ov3DObjectViewinfo
{
    OV_DECLARE_RUNTIME(Ov3DElectricProspecsectionViewinfo)

public:
    Ov3DElectricProspecsectionViewinfo();
    ~Ov3DElectricProspecsectionViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    bool InitByDataObject(OvObject* object) override;
    bool copy(OvViewInfoBase* other) override;
    // The "Colormap" page of a properties dialog.
    bool CreateUIWidgets(QWidget* dialog) override;
};
