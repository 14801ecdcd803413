#pragma once

#include "Ov2DGridRegularObjInfo.h"

// Metadata of a regular slice: the regular grid info and two slice parameters
// that are kept and saved for the slice tools.
class OvRegularSliceInfo : public Ov2DGridRegularObjInfo
{
    OV_DECLARE_RUNTIME(OvRegularSliceInfo)

public:
    OvRegularSliceInfo();
    ~OvRegularSliceInfo() override;
    OvRegularSliceInfo& operator=(const OvRegularSliceInfo& other);

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;

    qint32 sliceKind = 2;
    double sliceValue = 0.0;
};
