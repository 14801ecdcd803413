#pragma once

#include "Ov2DPoint.h"
#include "Ov3DObjectInfo.h"

#include <vector>

// An electric section's grid size and the map points along which it hangs.
class OvElectricProspectSectionInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(OvElectricProspectSectionInfo)

public:
    OvElectricProspectSectionInfo();
    ~OvElectricProspectSectionInfo() override;

    // The point count read is bounded by the bytes left (16 per point).
    bool Serialize(OrveArchive& ar) override;
    bool Copy(OvDataObjectInfo* source) override;

    std::vector<Ov2DPoint> controlPoints;
    qint32 controlPointCount = 0;
    qint32 cols = 0;
    qint32 rows = 0;
};
