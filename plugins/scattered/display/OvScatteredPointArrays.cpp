/*
 * Helpers that turn scattered points and view settings into what gets drawn: a projection axis, a
 * colour index and filled vertex arrays. The fill collects positions and z values side by side,
 * then passes both to the arrays.
 */
#include "OvScatteredPointArrays.h"

#include "OvGlVertexArrays.h"
#include "OvTransformViewinfo.h"

#include <algorithm>
#include <cmath>
#include <new>

int OvScatteredProjectionAxis(const OvTransformViewinfo& settings)
{
    const Ov3DPoint normal = settings.GetPlaneNormal();
    const double m = std::max({normal.z, normal.y, normal.x});
    if (normal.z >= m)
        return 2;
    // A normal of (0.6, 0.6, 0.5) fails the z test and gives 1, as y is tested before x.
    if (normal.y >= m)
        return 1;
    return 0;
}

int OvLayerColourIndex(double value, double minimum, double maximum)
{
    // Over 0 to 10, a value of 5 gives 128, while 10 gives 256 and is capped at 255.
    const double index = 256.0 * (value - minimum) / (maximum - minimum);
    // Written as a negation so that NaN also gives 0, as when value, minimum and maximum are all
    // equal.
    if (!(index > 0))
        return 0;
    return index >= 255 ? 255 : int(index);
}

bool OvFillScatteredPointArrays(OvGlVertexArrays& arrays, const std::vector<Ov3DPoint>& points,
                                const Ov3DObjectViewinfo& settings, bool single, int projectionAxis)
{
    // Cleared first, so running out of memory below does not leave the previous points in place.
    arrays.Clear();
    std::vector<double> xyz;
    std::vector<double> values;
    double plane[3] = {0, 0, 0};
    if (projectionAxis >= 0) {
        if (auto* transform = dynamic_cast<const OvTransformViewinfo*>(&settings)) {
            const Ov3DPoint p = transform->GetPlanePoint();
            plane[0] = p.x;
            plane[1] = p.y;
            plane[2] = p.z;
        }
    }
    try {
        xyz.reserve(points.size() * 3);
        values.reserve(points.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (const Ov3DPoint& p : points) {
        if (!settings.IsDisplayValue(p.z))
            continue;
        double v[3] = {p.x, p.y, p.z};
        if (projectionAxis >= 0)
            v[projectionAxis] = plane[projectionAxis];
        // Tested after flattening, so an infinite x does not drop a point whose x the plane has
        // replaced.
        if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
            continue;
        xyz.insert(xyz.end(), v, v + 3);
        // The original z is kept even when flattened, so projected points keep their colours.
        values.push_back(p.z);
    }
    if (values.empty() || !arrays.SetPoints(xyz.data(), qint64(values.size())))
        return false;
    // The changes below go to a local copy, leaving the caller's settings alone.
    Ov3DObjectViewinfo shown;
    shown.copy(const_cast<Ov3DObjectViewinfo*>(&settings));
    if (single)
        shown.SetUseSingleColor(true);
    // Every point kept is shown: a value on a display bound keeps its alpha.
    shown.SetTransparentLarger(false);
    shown.SetTransparentSmaller(false);
    arrays.SetColors(values.data(), qint64(values.size()), shown, std::nan(""));
    return true;
}
