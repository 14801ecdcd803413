#pragma once

#include "Ov3DObjectInfo.h"

// Metadata of a polyline object; its histogram counts the points' z values.
class OvPolylineObjInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(OvPolylineObjInfo)

public:
    OvPolylineObjInfo() = default;
    ~OvPolylineObjInfo() override = default;

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
    // Filled once, on the first call with a usable value range, from the owner's points.
    OvHistgram& GetHistgram() override;
};
