#pragma once

#include <vector>

class Ov3DObjectViewinfo;
class OvMagneticGlStrips;

// One wiggle trace: base points, the points displaced by the values, and the values.
// Where neighbouring values change sign the trace gets the exact zero crossing, so the
// fill changes colour on the base line.
struct OvMagneticWaveTrace
{
    struct Sample
    {
        double base[3];
        double shifted[3];
        double value;
    };

    std::vector<Sample> samples;

    void Add(double bx, double by, double bz, double sx, double sy, double sz, double value)
    {
        samples.push_back({{bx, by, bz}, {sx, sy, sz}, value});
    }
    // The base line through the samples and their crossings, in the colour of 0; for a single
    // sample, a mark from its base to its displaced point in its value's colour.
    void EmitBaseLine(OvMagneticGlStrips& strips, const Ov3DObjectViewinfo& info) const;
    // The fill between the displaced points and the base, each pair coloured by its
    // value, the crossings twice in the colour of 0; none for fewer than two samples.
    void EmitFill(OvMagneticGlStrips& strips, const Ov3DObjectViewinfo& info) const;
    // The fraction of the way from a to b at which their line crosses 0; false when
    // they do not change sign.
    static bool Crossing(double a, double b, double& t);
};
