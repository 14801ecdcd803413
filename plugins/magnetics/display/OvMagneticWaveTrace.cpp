/*
 * Turns the samples of a wiggle trace into strips: a line along the base or a filled band between
 * the base and the displaced points. Both walk the samples in the order they were added and insert
 * a vertex wherever the values of two neighbours change sign. Colours come from the view info,
 * looked up by value.
 */
#include "OvMagneticWaveTrace.h"

#include "Ov3DObjectViewinfo.h"
#include "OvMagneticGlStrips.h"

#include <cmath>

namespace {

void colorOf(const Ov3DObjectViewinfo& info, double value, quint8 rgba[4])
{
    rgba[3] = 255;
    info.GetRGBColor(value, rgba[0], rgba[1], rgba[2]);
}

} // namespace

bool OvMagneticWaveTrace::Crossing(double a, double b, double& t)
{
    // False as well when either value is 0 or not a number; a sample of exactly 0 needs no extra
    // point.
    if (!(a * b < 0))
        return false;
    // For a = -30 and b = 10 this is 30 / 40 = 0.75, three quarters of the way to b.
    t = std::fabs(a) / (std::fabs(a) + std::fabs(b));
    return true;
}

void OvMagneticWaveTrace::EmitBaseLine(OvMagneticGlStrips& strips, const Ov3DObjectViewinfo& info) const
{
    quint8 zero[4];
    colorOf(info, 0.0, zero);
    strips.Begin(OvMagneticGlStrips::eLineStrip);
    // A station measured alone between two gaps has no neighbour to draw a trace to: a mark from the
    // base to its value, in its colour, shows it.
    if (samples.size() == 1) {
        const Sample& s = samples.front();
        quint8 rgba[4];
        colorOf(info, s.value, rgba);
        strips.Vertex(s.base[0], s.base[1], s.base[2], rgba);
        strips.Vertex(s.shifted[0], s.shifted[1], s.shifted[2], rgba);
        strips.End();
        return;
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        strips.Vertex(s.base[0], s.base[1], s.base[2], zero);
        double t = 0;
        // The same fraction is applied to the base points, so the crossing lies on the base line
        // between the two samples.
        if (i + 1 < samples.size() && Crossing(s.value, samples[i + 1].value, t)) {
            const Sample& n = samples[i + 1];
            strips.Vertex(s.base[0] + t * (n.base[0] - s.base[0]), s.base[1] + t * (n.base[1] - s.base[1]),
                          s.base[2] + t * (n.base[2] - s.base[2]), zero);
        }
    }
    strips.End();
}

void OvMagneticWaveTrace::EmitFill(OvMagneticGlStrips& strips, const Ov3DObjectViewinfo& info) const
{
    // A single station fills nothing: its mark is the base line's.
    if (samples.size() < 2)
        return;
    quint8 zero[4];
    colorOf(info, 0.0, zero);
    strips.Begin(OvMagneticGlStrips::eTriangleStrip);
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        quint8 rgba[4];
        colorOf(info, s.value, rgba);
        // Displaced point first, then base: the strip relies on this alternation to span the band.
        strips.Vertex(s.shifted[0], s.shifted[1], s.shifted[2], rgba);
        strips.Vertex(s.base[0], s.base[1], s.base[2], rgba);
        double t = 0;
        if (i + 1 < samples.size() && Crossing(s.value, samples[i + 1].value, t)) {
            const Sample& n = samples[i + 1];
            const double c[3] = {s.base[0] + t * (n.base[0] - s.base[0]), s.base[1] + t * (n.base[1] - s.base[1]),
                                 s.base[2] + t * (n.base[2] - s.base[2])};
            // Added twice to stand for both the displaced and the base point, which meet here. A
            // single vertex would swap the two sides for the rest of the strip.
            strips.Vertex(c[0], c[1], c[2], zero);
            strips.Vertex(c[0], c[1], c[2], zero);
        }
    }
    strips.End();
}
