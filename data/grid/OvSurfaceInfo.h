#pragma once

#include "Ov2DGridRegularObjInfo.h"

// Metadata of a surface: an axis-parallel grid over the rectangle from
// (xMin, yMin) to (xMax, yMax), node (0, 0) at (xMin, yMin).
class OvSurfaceInfo : public Ov2DGridRegularObjInfo
{
    OV_DECLARE_RUNTIME(OvSurfaceInfo)

public:
    OvSurfaceInfo();
    ~OvSurfaceInfo() override;
    OvSurfaceInfo& operator=(const OvSurfaceInfo& other);

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
    // A valid grid info and bounds that are not reversed.
    bool IsValid() const override;
    // The lengths, and so the spacings, come from the bounds, not from the reference nodes.
    double GetColsLength() const override;
    double GetRowsLength() const override;

    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;

private:
    void copyOwnFields(const OvSurfaceInfo& source);
};
