#pragma once

#include "OvObjNode.h"

// A node of the templates tree (the class name is spelled so in project files).
class OvTemplatesreeNode : public OvObjNode
{
    OV_DECLARE_RUNTIME(OvTemplatesreeNode)

public:
    OvTemplatesreeNode();
    ~OvTemplatesreeNode() override;

    bool Serialize(OrveArchive& ar) override;
};
