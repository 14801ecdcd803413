#pragma once

#include "Ov2DGridObjInfo.h"

// Metadata of a regular grid: node counts and the three nodes that fix the
// (possibly rotated) parallelogram: the origin (column 0, row 0), the end of the
// first row (last column, row 0) and the end of the first column (column 0, last row).
class Ov2DGridRegularObjInfo : public Ov2DGridObjInfo
{
    OV_DECLARE_RUNTIME(Ov2DGridRegularObjInfo)

public:
    Ov2DGridRegularObjInfo();
    ~Ov2DGridRegularObjInfo() override;
    Ov2DGridRegularObjInfo& operator=(const Ov2DGridRegularObjInfo& other);

    bool Copy(OvDataObjectInfo* source) override;
    bool Serialize(OrveArchive& ar) override;
    // Built on first use from the object's values once it is in the project.
    OvHistgram& GetHistgram() override;
    bool IsValid() const override;
    bool IndexToCoord(double col, double row, double& x, double& y) override;
    bool BatchCoordToIndex(const std::vector<double>& in1, const std::vector<double>& in2, std::vector<double>& out1,
                           std::vector<double>& out2) override;
    bool BatchIndexToCoord(const std::vector<double>& in1, const std::vector<double>& in2, std::vector<double>& out1,
                           std::vector<double>& out2) override;

    // Length over the node intervals; 0 for one node or none. Subclasses that measure
    // the lengths otherwise get their spacings from them.
    virtual double GetColSpace() const;
    virtual double GetRowSpace() const;
    virtual double GetColsLength() const;
    virtual double GetRowsLength() const;
    // (rowEnd + origin - colEnd): for an axis-aligned grid (2 xmin - xmax, ymax).
    virtual bool GetCoordCeRe(double& x, double& y);

    double originX = 0.0;
    double originY = 0.0;
    double colEndX = 0.0;
    double colEndY = 0.0;
    double rowEndX = 0.0;
    double rowEndY = 0.0;

private:
    void copyOwnFields(const Ov2DGridRegularObjInfo& source);
};
