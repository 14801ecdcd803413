#pragma once

#include "Ov3DObject.h"

class Ov2DGridObjInfo;

// The base of every gridded data object: values on the nodes of a grid of
// columns x rows.
class Ov2DGridObj : public Ov3DObject
{
    OV_DECLARE_RUNTIME(Ov2DGridObj)

public:
    Ov2DGridObj();
    ~Ov2DGridObj() override;
    // Assigns the name only; each object keeps its own info.
    Ov2DGridObj& operator=(const Ov2DGridObj& other);

    bool Copy(OvDataObject* source) override;
    void GetDataObjDataFiles(QStringList& files) override;
    bool Serialize(OrveArchive& ar) override;

    // The info as a grid info; null when it is of another kind.
    virtual Ov2DGridObjInfo* Get2DGridObjInfo();
    virtual quint32 GetColCount();
    virtual quint32 GetRowCount();
    // No conversion at this level: the inputs are copied to the outputs and the result is false.
    virtual bool CoordToIndex(double x, double y, double z, double& i, double& j, double& k);
    virtual bool IndexToCoord(double i, double j, double k, double& x, double& y, double& z);

    // Equal column counts and equal row counts; otherwise an Information entry and false.
    bool IsSameRowCols(Ov2DGridObj& other);

protected:
    OvDataObjectInfo* createObjectInfo() override;
};
