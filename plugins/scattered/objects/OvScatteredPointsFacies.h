#pragma once

#include "OvDataObject.h"

// A facies drawn from the triangulation of its parent attribute points; no data of
// its own. It comes only from projects that hold one.
class OvScatteredPointsFacies : public OvDataObject
{
    OV_DECLARE_RUNTIME(OvScatteredPointsFacies)

public:
    OvScatteredPointsFacies();
    ~OvScatteredPointsFacies() override;

    // The plane of its info; 0 when the info is of another class.
    int GetFaciesType();
    bool Serialize(OrveArchive& ar) override;

protected:
    OvDataObjectInfo* createObjectInfo() override;
};
