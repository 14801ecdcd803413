#pragma once

#include "Ov3DObjectInfo.h"

// Metadata of a fault; no fields beyond the spatial info.
class Ov3DFaultInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(Ov3DFaultInfo)

public:
    Ov3DFaultInfo() = default;
    ~Ov3DFaultInfo() override = default;

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
};
