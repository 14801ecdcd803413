#pragma once

#include "Ov2DGridRegularObj.h"

class OvRegularSliceInfo;

// A regular grid that stands for a slice. It has a run-time class of its own so
// that a saved slice is read back as a slice.
class OvRegularSlice : public Ov2DGridRegularObj
{
    OV_DECLARE_RUNTIME(OvRegularSlice)

public:
    OvRegularSlice();
    ~OvRegularSlice() override;

    bool Copy(OvDataObject* source) override;
    bool Serialize(OrveArchive& ar) override;

    // The info as a slice info; null when it is of another kind.
    virtual OvRegularSliceInfo* GetSliceObjInfo();

protected:
    OvDataObjectInfo* createObjectInfo() override;
};
