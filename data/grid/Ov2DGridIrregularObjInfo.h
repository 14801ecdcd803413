#pragma once

#include "Ov2DGridObjInfo.h"

// Metadata of a grid whose nodes follow survey lines rather than a parallelogram.
class Ov2DGridIrregularObjInfo : public Ov2DGridObjInfo
{
    OV_DECLARE_RUNTIME(Ov2DGridIrregularObjInfo)

public:
    Ov2DGridIrregularObjInfo();
    ~Ov2DGridIrregularObjInfo() override;

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
    OvHistgram& GetHistgram() override;
    bool IsValid() const override;
};
