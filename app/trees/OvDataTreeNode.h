#pragma once

#include "OvObjNode.h"

// A node of the data tree; it finds its data object in the current project by id.
class OvDataTreeNode : public OvObjNode
{
    OV_DECLARE_RUNTIME(OvDataTreeNode)

public:
    OvDataTreeNode();
    ~OvDataTreeNode() override;

    bool Serialize(OrveArchive& ar) override;
    OvObject* GetEmbedObject() override;
};
