#pragma once

#include "Ov3DObjectInfo.h"

// Metadata of a scattered point set: the number of points last stored.
class OvScatteredPointsInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(OvScatteredPointsInfo)

public:
    OvScatteredPointsInfo();
    ~OvScatteredPointsInfo() override;
    OvScatteredPointsInfo& operator=(const OvScatteredPointsInfo& other);

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
    // 256 bins of the points' z over [dataMin, dataMax], computed on first demand
    // from the owning object's point file (found through the project).
    OvHistgram& GetHistgram() override;

    quint64 pointCount = 0;
};
