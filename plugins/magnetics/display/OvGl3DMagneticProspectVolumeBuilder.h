#pragma once

#include "OvGlMagneticBuilderBase.h"

// Draws a magnetic volume in 3D and face views: the vertical section along one line,
// the one across the lines at one station and the horizontal slice its view info
// chooses, coloured by value, slices stacked upward from the extent's floor.
class OvGl3DMagneticProspectVolumeBuilder : public OvGlMagneticBuilderBase
{
    OV_DECLARE_RUNTIME(OvGl3DMagneticProspectVolumeBuilder)

public:
    OvGl3DMagneticProspectVolumeBuilder();
    ~OvGl3DMagneticProspectVolumeBuilder() override;

    void FindLimit() override;
    bool BuildDisplayList(OvObjNode* node) override;
};
