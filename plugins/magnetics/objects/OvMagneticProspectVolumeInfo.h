#pragma once

#include "Ov3DObjectInfo.h"

#include <QStringList>

// What a magnetic volume knows of its survey: column names, slice names, counts of
// stations (x), lines (y) and slices (z), and the survey's extents.
class OvMagneticProspectVolumeInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(OvMagneticProspectVolumeInfo)

public:
    OvMagneticProspectVolumeInfo();
    ~OvMagneticProspectVolumeInfo() override;

    bool Serialize(OrveArchive& ar) override;
    bool Copy(OvDataObjectInfo* source) override;

    // Distances between neighbours: extent / (count - 1), 0 for counts 0 and 1.
    virtual double GetStationIncrement() const;
    virtual double GetLineIncrement() const;
    virtual double GetSliceIncrement() const;
    virtual double GetDiagonalXY() const;
    virtual double GetDiagonalXZ() const;
    virtual double GetDiagonalYZ() const;
    virtual double GetDiagonalXYZ() const;

    QString lineColumnName;
    QString stationColumnName;
    QString xColumnName;
    QString yColumnName;
    QStringList sliceNames;
    qint64 firstLineNumber = 0;
    qint64 firstStationNumber = 0;
    quint64 stationCount = 0;
    quint64 lineCount = 0;
    quint64 sliceCount = 0;
    double lineLength = 0;
    double crossLineExtent = 0;
    double depthExtent = 0;
};
