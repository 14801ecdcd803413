#pragma once

#include "Ov2DGridIrregularObj.h"
#include "OvSideDataFile.h"

#include <memory>

class OvIrreSurfaceData;
class OvIrreSurfaceInfo;

// An irregular surface whose survey lines live only in its ".grdreg" side file:
// every reader gets data of its own, read from the file on demand.
class OvIrreSurface : public Ov2DGridIrregularObj
{
    OV_DECLARE_RUNTIME(OvIrreSurface)

public:
    OvIrreSurface();
    // Deletes an unsaved data file; the saved one belongs to the project.
    ~OvIrreSurface() override;
    // The name and a copy of the source's data in a file of this object's own.
    OvIrreSurface& operator=(const OvIrreSurface& other);

    virtual OvIrreSurfaceInfo* GetSurfaceObjInfo();
    // Writes the data to a new file of the object (the id must be set first).
    virtual bool SetIrreSurfaceData(const OvIrreSurfaceData& data);
    // Reads the newest data: that set since the last save, else the saved data.
    virtual bool GetIrreSurfaceData(OvIrreSurfaceData& data) const;
    // Changes whenever the data may have changed (see OvSideDataFile::GetValuesStamp).
    quint64 GetValuesStamp() const { return m_dataFile.GetValuesStamp(); }

    // The parent object as an irregular surface, or null.
    OvIrreSurface* GetGeometrySurface();
    void SetGeometrySurface(OvIrreSurface* surface);
    // A copy with new id and name whose coordinates and values are shifted; null
    // when this surface's data cannot be read or the copy's cannot be written.
    std::unique_ptr<OvIrreSurface> CreateOffset(double dx, double dy, double dz, double dv);

    // Irregular grids have no geometry to convert by: false, outputs untouched.
    bool CoordToIndex(double x, double y, double z, double& i, double& j, double& k) override;
    bool IndexToCoord(double i, double j, double k, double& x, double& y, double& z) override;

    // Takes the source's info and a copy of its data file.
    bool Copy(OvDataObject* source) override;
    // The saved data file, so that removing the surface deletes it.
    void GetDataObjDataFiles(QStringList& files) override;
    void GetDataObjValueFiles(QStringList& files) override;
    // Storing also moves new data over the saved data file.
    bool Serialize(OrveArchive& ar) override;

protected:
    OvDataObjectInfo* createObjectInfo() override;
    // The saved data file: object file base name + ".grdreg" in the project folder.
    virtual QString getIrreGridArrayFileName() const;

private:
    OvSideDataFile m_dataFile;
};
