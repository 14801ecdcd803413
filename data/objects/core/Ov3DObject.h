#pragma once

#include "OvDataObject.h"

class Ov3DObjectInfo;

// The base of every spatial data type.
class Ov3DObject : public OvDataObject
{
    OV_DECLARE_RUNTIME(Ov3DObject)

public:
    Ov3DObject();
    ~Ov3DObject() override;

    bool Copy(OvDataObject* source) override;
    void GetDataObjDataFiles(QStringList& files) override;
    bool Serialize(OrveArchive& ar) override;

    virtual void SetInvalidValue(double value);
    virtual double GetInvalidValue();
    // The info as an Ov3DObjectInfo; null when it is of another kind.
    virtual Ov3DObjectInfo* Get3DDataObjInfo();

protected:
    OvDataObjectInfo* createObjectInfo() override;
};
