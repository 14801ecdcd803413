#pragma once

#include "OvObject.h"

// A persistent class of its own that plug-ins name; it adds nothing.
class OvViewInfoUIFactory : public OvObject
{
    OV_DECLARE_RUNTIME(OvViewInfoUIFactory)

public:
    OvViewInfoUIFactory();
    ~OvViewInfoUIFactory() override;
};
