#pragma once

#include "Ov2DGridObj.h"

class Ov2DGridIrregularObjInfo;

// A grid whose nodes follow survey lines; the irregular surface builds on it.
class Ov2DGridIrregularObj : public Ov2DGridObj
{
    OV_DECLARE_RUNTIME(Ov2DGridIrregularObj)

public:
    Ov2DGridIrregularObj();
    ~Ov2DGridIrregularObj() override;

    bool Copy(OvDataObject* source) override;
    void GetDataObjDataFiles(QStringList& files) override;
    bool Serialize(OrveArchive& ar) override;

    // The info as an irregular grid info; null when it is of another kind.
    virtual Ov2DGridIrregularObjInfo* GetIrregularGridObjInfo();

protected:
    OvDataObjectInfo* createObjectInfo() override;
};
