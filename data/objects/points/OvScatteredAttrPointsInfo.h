#pragma once

#include "Ov3DObjectInfo.h"

#include <QStringList>

// Metadata of an attribute point set: the names of its attribute layers and the
// number of points last stored. The layer names are not part of the stored info.
class OvScatteredAttrPointsInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(OvScatteredAttrPointsInfo)

public:
    OvScatteredAttrPointsInfo();
    ~OvScatteredAttrPointsInfo() override;
    OvScatteredAttrPointsInfo& operator=(const OvScatteredAttrPointsInfo& other);

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
    // 256 bins of the points' z over [dataMin, dataMax], computed on first demand
    // from the owning object's point file (found through the project).
    OvHistgram& GetHistgram() override;

    QStringList layerNames;
    quint64 pointCount = 0;
};
