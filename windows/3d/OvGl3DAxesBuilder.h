#pragma once

#include "OvGlAxesBuilder.h"

// Draws a 3D scene's axes with ticks and tick labels, and its bounding box, anew in
// every frame from the scene's extent.
class OvGl3DAxesBuilder : public OvGlAxesBuilder
{
public:
    explicit OvGl3DAxesBuilder(OvGlSceneObjectsMgr* scene);
    ~OvGl3DAxesBuilder() override;

    // Both draw nothing for an invalid extent.
    void RenderAxes(const Ov3DLimit& limit) const;
    void RenderBoundaryBox(const Ov3DLimit& limit) const;
};
