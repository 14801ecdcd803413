#pragma once

#include "OvObject.h"

// What a builder keeps of its drawing; the scene libraries derive the real holders.
class OvRendObject : public OvObject
{
public:
    OvRendObject();
    ~OvRendObject() override;
};

class OvOpenInventorRendObject : public OvRendObject
{
public:
    OvOpenInventorRendObject();
    ~OvOpenInventorRendObject() override;
};
