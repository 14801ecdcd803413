#pragma once

#include "Ov3DObject.h"
#include "OvNDPoint.h"
#include "OvSideDataFile.h"

#include <functional>
#include <vector>

class OvScatteredPointFile;

// Scattered points that carry attribute values, one per layer. The points live
// only in a side file of the project (".scaatt") and are read on every request.
class OvScatteredAttrPoints : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvScatteredAttrPoints)

public:
    OvScatteredAttrPoints();
    // Deletes the temporary point file; the permanent one belongs to the project.
    ~OvScatteredAttrPoints() override;

    // Writes the points to a new temporary point file, which then holds the object's
    // points; on failure the previous points stay.
    bool SetScatteredPoints(const std::vector<OvNDPoint>& points);
    // Reads the current points: those set last, else those saved with the project.
    bool GetScatteredPoints(std::vector<OvNDPoint>& points);
    quint64 GetScatteredPointsCount();
    // Reads the current points one at a time, without holding them all.
    bool ForEachPoint(const std::function<void(const OvNDPoint&)>& visit);

    uint GetLayerCount() const;
    // Extremes of one layer (-3 x, -2 y, -1 z, 0.. the values) over all points,
    // blank values left out; false when no value was taken.
    bool GetMaxMinLayerValue(qint64 layer, double& maximum, double& minimum);
    // Extremes over every attribute value of every point, blank values left out.
    bool GetMaxMinLayersValue(double& maximum, double& minimum);

    bool Copy(OvDataObject* source) override;
    // Storing also moves the newest point file over the permanent one.
    bool Serialize(OrveArchive& ar) override;
    void GetDataObjDataFiles(QStringList& files) override;
    void GetDataObjValueFiles(QStringList& files) override;

protected:
    // The permanent point file beside the object file.
    virtual QString getScatteredFileName();
    OvDataObjectInfo* createObjectInfo() override;

private:
    // Opens the current point file after checking the info; false after a report.
    bool openPointFile(OvScatteredPointFile& file);

    OvSideDataFile m_side;
};
