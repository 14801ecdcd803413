#pragma once

#include "Ov3DObject.h"

// A set of polylines as project files name it; it holds nothing beyond its spatial part.
class OvPolylineSetObj : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvPolylineSetObj)

public:
    OvPolylineSetObj() = default;
    ~OvPolylineSetObj() override = default;

    bool Copy(OvDataObject* source) override;
    bool Serialize(OrveArchive& ar) override;

protected:
    OvDataObjectInfo* createObjectInfo() override;
};
