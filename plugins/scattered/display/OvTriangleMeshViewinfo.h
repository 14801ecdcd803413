#pragma once

#include "Ov3DObjectViewinfo.h"

// How a triangle mesh shows in one view: the colour settings only.
class OvTriangleMeshViewinfo : public Ov3DObjectViewinfo
{
    OV_DECLARE_RUNTIME(OvTriangleMeshViewinfo)

public:
    OvTriangleMeshViewinfo();
    ~OvTriangleMeshViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    // The colour settings; true only from a view info of this class.
    bool copy(OvViewInfoBase* other) override;
    // A mesh adds no pages of its own.
    bool CreateUIWidgets(QWidget* dialog) override;
};
