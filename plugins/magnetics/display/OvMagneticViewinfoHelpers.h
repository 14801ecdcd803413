#pragma once

class OvMagneticProspectVolume;

// The z distance of a volume's slices in the display: 1 below two slices, else the
// extent's depth over the slice intervals. False without a volume or its info.
bool OvMagneticSliceSpacing(OvMagneticProspectVolume* volume, double& spacing);
