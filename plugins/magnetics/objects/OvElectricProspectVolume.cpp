/*
 * Supplies the runtime class entries and the default constructors and destructors of the electric
 * volume and its info, which add no behaviour to their bases.
 */
#include "OvElectricProspectVolume.h"

OV_IMPLEMENT_RUNTIME(OvElectricProspectVolume, Ov3DObject, sizeof(OvElectricProspectVolume))
OV_IMPLEMENT_RUNTIME(OvElectricProspectVolumeInfo, Ov3DObjectInfo, sizeof(OvElectricProspectVolumeInfo))

OvElectricProspectVolume::OvElectricProspectVolume() = default;

OvElectricProspectVolume::~OvElectricProspectVolume() = default;

OvElectricProspectVolumeInfo::OvElectricProspectVolumeInfo() = default;

OvElectricProspectVolumeInfo::~OvElectricProspectVolumeInfo() = default;
