/*
 * Validates the settings of a neighbour search, the base class's rules first, and copies them
 * behind a base pointer.
 */
#include "OvEstGridSearcherParam.h"

#include <cmath>

OvEstGridSearcherParam::OvEstGridSearcherParam() = default;
OvEstGridSearcherParam::OvEstGridSearcherParam(const OvEstGridSearcherParam& other) = default;
OvEstGridSearcherParam::~OvEstGridSearcherParam() = default;

bool OvEstGridSearcherParam::IsValid() const
{
    if (!OvEstimatorGridParam::IsValid())
        return false;
    // With the search off the counts, radii and angle go unchecked: a sector count of 0 passes.
    if (!searchFlag)
        return true;
    if (sectorCount < 1 || minDataAll < 1 || maxEmptySectors < 1)
        return false;
    // Radii of 0 pass (only samples on the node are found); infinite radii cover everything.
    if (!(radius1 >= 0.0) || !(radius2 >= 0.0))
        return false;
    // A NaN or infinite angle would give the ellipse no direction.
    return std::isfinite(ellipseAngle);
}

std::unique_ptr<OvEstimatorGridParam> OvEstGridSearcherParam::Clone() const
{
    return std::make_unique<OvEstGridSearcherParam>(*this);
}
