#pragma once

#include "Ov3DObjectViewinfo.h"

// How a facies shows in one view: the colour settings only.
class OvScatteredFaciesViewinfo : public Ov3DObjectViewinfo
{
    OV_DECLARE_RUNTIME(OvScatteredFaciesViewinfo)

public:
    OvScatteredFaciesViewinfo();
    ~OvScatteredFaciesViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    // The colour settings; true only from a view info of this class.
    bool copy(OvViewInfoBase* other) override;
    // The points page, which shows nothing for a facies, and the colour map.
    bool CreateUIWidgets(QWidget* dialog) override;
};
