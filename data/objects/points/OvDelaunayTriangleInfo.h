#pragma once

#include "Ov3DObjectInfo.h"

// Metadata of a Delaunay triangle object; nothing beyond the spatial info.
class OvDelaunayTriangleInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(OvDelaunayTriangleInfo)

public:
    OvDelaunayTriangleInfo();
    ~OvDelaunayTriangleInfo() override;
    OvDelaunayTriangleInfo& operator=(const OvDelaunayTriangleInfo& other);

    bool Serialize(OrveArchive& ar) override;
};
