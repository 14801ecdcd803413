#pragma once

#include "OvObject.h"

// A plain object without a record of its own; it answers the record of OvObject.
class XtrObjectOther : public OvObject
{
public:
    XtrObjectOther() = default;
    XtrObjectOther& operator=(const XtrObjectOther& other)
    {
        OvObject::operator=(other);
        return *this;
    }
};
