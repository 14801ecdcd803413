#pragma once

#include "OvObject.h"

// The parameters of a task; concrete parameters say whether their fields let the task run.
class OvTaskParameter : public OvObject
{
    OV_DECLARE_RUNTIME(OvTaskParameter)

public:
    OvTaskParameter() = default;
    OvTaskParameter& operator=(const OvTaskParameter& other)
    {
        OvObject::operator=(other);
        return *this;
    }

    virtual bool IsParamValid();
};
