#pragma once

#include "OvDataObjectInfo.h"

// The info of a facies object: the plane its builder triangulates (1 XY, 2 XZ, 3 YZ).
// The type is not stored and not copied; a new info starts on the XY plane.
class OvScatteredPointsFaciesInfo : public OvDataObjectInfo
{
    OV_DECLARE_RUNTIME(OvScatteredPointsFaciesInfo)

public:
    OvScatteredPointsFaciesInfo();
    ~OvScatteredPointsFaciesInfo() override;

    bool Serialize(OrveArchive& ar) override;
    // Copies nothing: true exactly for a source.
    bool Copy(OvDataObjectInfo* source) override;

    qint32 m_nFaciesType = 1;
};
