#pragma once

#include "Ov3DObject.h"
#include "Ov3DPoint.h"
#include "OvSideDataFile.h"

#include <functional>
#include <vector>

// A set of x-y-z points without grid structure. The points live only in a side
// file of the project (".scadat") and are read whole on every request.
class OvScatteredPoints : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvScatteredPoints)

public:
    OvScatteredPoints();
    // Deletes the temporary point file; the permanent one belongs to the project.
    ~OvScatteredPoints() override;

    // Writes the points to a new temporary point file, which then holds the object's
    // points; on failure the previous points stay. The info's extent and value range
    // are the creator's to set.
    bool SetScatteredPoints(const std::vector<Ov3DPoint>& points);
    // Reads the current points: those set last, else those saved with the project.
    bool GetScatteredPoints(std::vector<Ov3DPoint>& points);
    quint64 GetScatteredPointsCount();
    // How many of the current points keep takes, counted in their file without a copy. Quiet: false,
    // with nothing told, when they cannot be read.
    bool CountPoints(const std::function<bool(const Ov3DPoint&)>& keep, quint64& count) const;

    // Copies another point set, its point file included.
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
    OvSideDataFile m_side;
};
