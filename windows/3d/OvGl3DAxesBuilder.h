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
    // The height ticks as CalculateLevel gives them, at most as many as the height axis, as
    // drawn after the height scale, holds labels of the largest tick font; false for none.
    bool HeightTicks(const Ov3DLimit& limit, double& start, double& step, qint64& count) const;
    // The height in pixels of a tick label of the largest tick font.
    static double LabelHeight();
};
