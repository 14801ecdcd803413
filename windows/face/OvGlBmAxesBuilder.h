#pragma once

#include "OvGlAxesBuilder.h"

// Draws a face scene's X and Y axes with ticks and tick labels, white whatever the
// settings say, and its boundary as one rectangle at the extent's lowest z, anew in
// every frame.
class OvGlBmAxesBuilder : public OvGlAxesBuilder
{
public:
    explicit OvGlBmAxesBuilder(OvGlSceneObjectsMgr* scene);
    ~OvGlBmAxesBuilder() override;

    // Both draw nothing for an invalid extent.
    void RenderAxes(const Ov3DLimit& limit) const;
    void RenderBoundaryBox(const Ov3DLimit& limit) const;
};
