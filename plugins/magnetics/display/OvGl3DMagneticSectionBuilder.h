#pragma once

#include "OvGlMagneticBuilderBase.h"

// Draws a magnetic section in a 3D view at its place in its volume: a coloured plane,
// or filled wiggle traces (one per slice, or per line for a horizontal slice).
class OvGl3DMagneticSectionBuilder : public OvGlMagneticBuilderBase
{
    OV_DECLARE_RUNTIME(OvGl3DMagneticSectionBuilder)

public:
    OvGl3DMagneticSectionBuilder();
    ~OvGl3DMagneticSectionBuilder() override;

    void FindLimit() override;
    bool BuildDisplayList(OvObjNode* node) override;
};
