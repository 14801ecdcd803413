#pragma once

#include "OvSurface.h"

// A surface draped with pictures; the pictures are listed in its info.
class OvTextureSurface : public OvSurface
{
    OV_DECLARE_RUNTIME(OvTextureSurface)

public:
    OvTextureSurface();
    ~OvTextureSurface() override;

    bool Serialize(OrveArchive& ar) override;

protected:
    OvDataObjectInfo* createObjectInfo() override;
};
