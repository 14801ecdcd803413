#pragma once

#include "Ov3DObjectInfo.h"

// Metadata of a triangle mesh; its creator fills extent and value range from the source points.
class OvTriangleMeshInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(OvTriangleMeshInfo)

public:
    OvTriangleMeshInfo();
    ~OvTriangleMeshInfo() override;
    OvTriangleMeshInfo& operator=(const OvTriangleMeshInfo& other);

    bool Serialize(OrveArchive& ar) override;
    bool IsValid() const override;
};
