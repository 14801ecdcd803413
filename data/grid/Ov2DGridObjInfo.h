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

    // A grid whose every node is blank has no value range. Its info then holds the
    // finite range 0 .. 0 and says so here; files keep the empty range (dataMin above
    // dataMax) they have always held for it, and a loaded empty range reads as this.
    bool HasValidNode() const { return !m_noValidNode; }
    // Marks every node blank: the range and the extent's z become 0 .. 0.
    void SetNoValidNode();
    // The range of the valid nodes, also as the extent's z; clears the mark. An empty
    // range (minimum above maximum, as a scan of all-blank nodes leaves it) marks the
    // grid as having no valid node instead.
    void SetValueRange(double minimum, double maximum);

    quint32 colCount = 0;
    quint32 rowCount = 0;
    QString colAxisName;
    QString rowAxisName;

private:
    void copyOwnFields(const Ov2DGridObjInfo& source);

    bool m_noValidNode = false;
};
