#pragma once

#include "OvDataObject.h"

// A folder of the data tree: no data of its own; other objects name it as their parent.
class OvFolderObject : public OvDataObject
{
    OV_DECLARE_RUNTIME(OvFolderObject)

public:
    OvFolderObject() = default;
    ~OvFolderObject() override = default;
    bool Serialize(OrveArchive& ar) override;
};
