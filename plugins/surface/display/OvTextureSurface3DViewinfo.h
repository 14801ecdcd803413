#pragma once

#include "OvTransformViewinfo.h"

// How a texture surface node shows in one view: the colour and transform settings
// alone, with a version word of its own in its record.
class OvTextureSurface3DViewinfo : public OvTransformViewinfo
{
    OV_DECLARE_RUNTIME(OvTextureSurface3DViewinfo)

public:
    OvTextureSurface3DViewinfo();
    ~OvTextureSurface3DViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    bool copy(OvViewInfoBase* other) override;
    // The "Texture" page of a properties dialog; no colour map, the images give the colours.
    bool CreateUIWidgets(QWidget* dialog) override;
};
