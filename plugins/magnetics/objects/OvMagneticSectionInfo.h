#pragma once

#include "Ov3DObjectInfo.h"

// A magnetic section's orientation; its source volume's id is the info's parent id.
class OvMagneticSectionInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(OvMagneticSectionInfo)

public:
    enum EOrientation { eNone = 0, eLine = 1, eStation = 2, eSlice = 3 };

    OvMagneticSectionInfo();
    ~OvMagneticSectionInfo() override;

    bool Serialize(OrveArchive& ar) override;
    bool Copy(OvDataObjectInfo* source) override;

    qint32 orientation = eNone;
};
