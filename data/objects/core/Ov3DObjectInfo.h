#pragma once

#include "OvDataObjectInfo.h"

#include <cfloat>

// The blank value with which grids mark missing nodes unless a grid says otherwise.
constexpr double OV_DEFAULT_INVALID_VALUE = 1.70141e38;

// Metadata of a spatial data object: value range, blank value and axis names.
class Ov3DObjectInfo : public OvDataObjectInfo
{
    OV_DECLARE_RUNTIME(Ov3DObjectInfo)

public:
    Ov3DObjectInfo();
    ~Ov3DObjectInfo() override;
    Ov3DObjectInfo& operator=(const Ov3DObjectInfo& other);

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
    // The value range is valid when dataMin <= dataMax.
    virtual bool IsValid() const;
    bool IsDataMaxMinValid() const { return dataMin <= dataMax; }

    QString axisNameX = QStringLiteral("X");
    QString axisNameY = QStringLiteral("Y");
    QString axisNameZ = QStringLiteral("Z");
    double dataMax = -DBL_MAX;
    double dataMin = DBL_MAX;
    double invalidValue = OV_DEFAULT_INVALID_VALUE;
    bool extraFlag = false;

private:
    void copyOwnFields(const Ov3DObjectInfo& source);
};
