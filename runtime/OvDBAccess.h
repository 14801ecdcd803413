#pragma once

// Placeholder base for database access; it holds nothing.
class OvDBAccess
{
public:
    OvDBAccess() = default;
    OvDBAccess(const OvDBAccess&) = default;
    OvDBAccess& operator=(const OvDBAccess&) = default;
    virtual ~OvDBAccess() = default;
};
