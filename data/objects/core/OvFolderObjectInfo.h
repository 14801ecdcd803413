#pragma once

#include "OvDataObjectInfo.h"

// The info class registered for folders; files that name it are read with it.
class OvFolderObjectInfo : public OvDataObjectInfo
{
    OV_DECLARE_RUNTIME(OvFolderObjectInfo)

public:
    OvFolderObjectInfo() = default;
    ~OvFolderObjectInfo() override = default;
    OvFolderObjectInfo& operator=(const OvFolderObjectInfo& other)
    {
        OvDataObjectInfo::operator=(other);
        return *this;
    }

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
};
