#pragma once

#include "Ov3DObjectInfo.h"

// The info class of datum boundaries; it adds nothing to Ov3DObjectInfo but its own part version.
class OvDatumBoundaryInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(OvDatumBoundaryInfo)

public:
    OvDatumBoundaryInfo();
    ~OvDatumBoundaryInfo() override;
    OvDatumBoundaryInfo& operator=(const OvDatumBoundaryInfo& other);

    bool Serialize(OrveArchive& ar) override;
};
