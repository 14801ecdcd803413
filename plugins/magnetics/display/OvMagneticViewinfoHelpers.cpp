/*
 * Derives the slice spacing that the view infos take as their default; on false the caller's value
 * is left untouched.
 */
#include "OvMagneticViewinfoHelpers.h"

#include "OvMagneticProspectVolume.h"
#include "OvMagneticProspectVolumeInfo.h"

bool OvMagneticSliceSpacing(OvMagneticProspectVolume* volume, double& spacing)
{
    OvMagneticProspectVolumeInfo* info = volume ? volume->GetMagneticVolumeObjInfo() : nullptr;
    if (!info)
        return false;
    const quint32 slices = volume->GetSliceCount();
    // N slices have N - 1 intervals: a depth of 400 with 5 slices gives 100.
    spacing = slices < 2 ? 1.0 : info->limit.GetDepth() / double(slices - 1);
    return true;
}
