#pragma once

#include "Ov3DObjectInfo.h"

// Metadata of a contour map: extent and value range of the spatial info.
class OvContourInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(OvContourInfo)

public:
    OvContourInfo() = default;
    ~OvContourInfo() override = default;

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
};
