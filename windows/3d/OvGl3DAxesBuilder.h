#pragma once

#include "OvGlAxesBuilder.h"

#include <QString>

// Draws a 3D scene's axes with ticks and tick labels, and its bounding box, anew in
// every frame from the scene's extent.
class OvGl3DAxesBuilder : public OvGlAxesBuilder
{
public:
    explicit OvGl3DAxesBuilder(OvGlSceneObjectsMgr* scene);
    ~OvGl3DAxesBuilder() override;

    using OvGlAxesBuilder::PrintString;
    // Text at a scene point, in Times of the given size, through the scene's GL widget.
    void PrintString(const std::string& text, int size, double x, double y, double z) const;
    // Both draw nothing for an invalid extent.
    void RenderAxes(const Ov3DLimit& limit) const;
    void RenderBoundaryBox(const Ov3DLimit& limit) const;

    // The tick-label font size for count ticks step apart whose labels hold chars
    // characters, with pixelLength scene units per pixel: from 6 to 12 points.
    static int LabelFontSize(qint64 count, double step, qint64 chars, double pixelLength);
    // The Y tick label: at most 10 characters.
    static QString YLabel(double value);
};
