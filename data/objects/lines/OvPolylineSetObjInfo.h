#pragma once

#include "Ov3DObjectInfo.h"

// Metadata of a polyline set; its histogram is only what was stored.
class OvPolylineSetObjInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(OvPolylineSetObjInfo)

public:
    OvPolylineSetObjInfo() = default;
    ~OvPolylineSetObjInfo() override = default;

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
};
