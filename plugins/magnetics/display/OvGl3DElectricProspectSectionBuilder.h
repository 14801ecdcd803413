#pragma once

#include "OvGlMagneticBuilderBase.h"

// Draws an electric section in a 3D view as a vertical coloured curtain: its columns
// shared out among the segments of its control points in proportion to their length
// along x (or along y for a trace short in x), its rows spread over the extent's z
// range. Values the view info hides, and blanks, leave holes.
class OvGl3DElectricProspectSectionBuilder : public OvGlMagneticBuilderBase
{
    OV_DECLARE_RUNTIME(OvGl3DElectricProspectSectionBuilder)

public:
    OvGl3DElectricProspectSectionBuilder();
    ~OvGl3DElectricProspectSectionBuilder() override;

    void FindLimit() override;
    bool BuildDisplayList(OvObjNode* node) override;

    // The columns of each segment: counts from the shares, never past the last column;
    // segments without columns (against the direction, too short) get 0. Empty when the
    // trace has no extent or fewer than two points.
    static std::vector<int> SegmentColumns(const std::vector<double>& xs, const std::vector<double>& ys, int cols);
};
