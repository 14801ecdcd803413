#pragma once

#include "Ov3DObject.h"
#include "Ov3DObjectInfo.h"

// An electric prospecting volume: a registered kind without data of its own yet, so
// project files that name it still load.
class OvElectricProspectVolume : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvElectricProspectVolume)

public:
    OvElectricProspectVolume();
    ~OvElectricProspectVolume() override;
};

// Its info, made only by its class name.
class OvElectricProspectVolumeInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(OvElectricProspectVolumeInfo)

public:
    OvElectricProspectVolumeInfo();
    ~OvElectricProspectVolumeInfo() override;
};
