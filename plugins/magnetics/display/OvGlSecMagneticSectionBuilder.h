#pragma once

#include "OvGlMagneticBuilderBase.h"

class OvMagneticProspectVolumeInfo;
class OvSecMagneticSectionViewinfo;

// Draws a magnetic section flat in a section window: line and station sections
// unrolled along their length as stacked wiggle traces, each with a grey base line and
// value scale, or as a plane with the slices stacked upward; a horizontal slice as
// traces per line or as a plane at its map positions.
class OvGlSecMagneticSectionBuilder : public OvGlMagneticBuilderBase
{
    OV_DECLARE_RUNTIME(OvGlSecMagneticSectionBuilder)

public:
    OvGlSecMagneticSectionBuilder();
    ~OvGlSecMagneticSectionBuilder() override;

    // The extent of the drawing, which differs from the volume's.
    void FindLimit() override;
    bool BuildDisplayList(OvObjNode* node) override;

private:
    // The grey frame of a trace at base height t with scale k over width W.
    void frame(bool first, double t, double k, double W, double zmin, double zmax);
};
