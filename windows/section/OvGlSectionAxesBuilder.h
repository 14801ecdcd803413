#pragma once

#include "OvGlAxesBuilder.h"

// Draws a section scene's plain X and Y axis lines with their names, white and without
// ticks, and its bounding box, while the scene renders a frame.
class OvGlSectionAxesBuilder : public OvGlAxesBuilder
{
public:
    explicit OvGlSectionAxesBuilder(OvGlSceneObjectsMgr* scene);
    ~OvGlSectionAxesBuilder() override;

    // Both draw nothing for an invalid extent.
    void BuildAxes(const Ov3DLimit& limit) override;
    void BuildBoundaryBox(const Ov3DLimit& limit) override;
};
