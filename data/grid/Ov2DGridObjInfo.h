#pragma once

#include "Ov3DObjectInfo.h"

#include <QString>

#include <vector>

// Metadata of every gridded object: the node counts and the names of the two grid
// directions, and the index/coordinate interface each kind of grid answers.
class Ov2DGridObjInfo : public Ov3DObjectInfo
{
    OV_DECLARE_RUNTIME(Ov2DGridObjInfo)

public:
    Ov2DGridObjInfo();
    ~Ov2DGridObjInfo() override;
    Ov2DGridObjInfo& operator=(const Ov2DGridObjInfo& other);

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
    OvHistgram& GetHistgram() override;
    // A valid value range and at least one node each way.
    bool IsValid() const override;

    // This base knows no geometry: it answers true and leaves the outputs alone.
    virtual bool CoordToIndex(double x, double y, double& col, double& row);
    virtual bool IndexToCoord(double col, double row, double& x, double& y);
    virtual bool BatchCoordToIndex(const std::vector<double>& in1, const std::vector<double>& in2,
                                   std::vector<double>& out1, std::vector<double>& out2);
    virtual bool BatchIndexToCoord(const std::vector<double>& in1, const std::vector<double>& in2,
                                   std::vector<double>& out1, std::vector<double>& out2);

    quint32 colCount = 0;
    quint32 rowCount = 0;
    QString colAxisName;
    QString rowAxisName;

private:
    void copyOwnFields(const Ov2DGridObjInfo& source);
};
