#pragma once

#include "Ov3DPoint.h"

#include <vector>

class Ov3DObjectViewinfo;
class OvGlVertexArrays;
class OvTransformViewinfo;

// The axis plane a projection flattens points onto: the largest normal component
// wins, ties going to z, then y, then x. 0 x, 1 y, 2 z.
int OvScatteredProjectionAxis(const OvTransformViewinfo& settings);

// The colour-table entry of an attribute value over a layer's range: 256 steps, the
// maximum and above on 255, the minimum and below (an invalid-value placeholder) on 0.
int OvLayerColourIndex(double value, double minimum, double maximum);

// Fills vertex arrays with the points the view info shows (z within the display range
// unless transparency hides it), each at its position or flattened onto the projection
// plane, coloured by z. single forces the view info's single colour, as for a set whose
// values span no range. False when nothing is drawn.
bool OvFillScatteredPointArrays(OvGlVertexArrays& arrays, const std::vector<Ov3DPoint>& points,
                                const Ov3DObjectViewinfo& settings, bool single, int projectionAxis);
