#pragma once

#include "Ov3DObject.h"
#include "OvSideDataFile.h"
#include "OvTDataMatrix3D.h"

class Ov3DVolumeBaseInfo;

// A voxel volume: signed byte voxels kept in a ".voldat" side file of the project
// and, while somebody reads them, in a 3D matrix.
//
// Side file layout, little-endian, no padding: the ASCII flag of VolumeFileFlag()
// without length or terminator, u16 version 1, u64 count along x, y and z, then
// the nx * ny * nz voxels in the matrix's storage order (x fastest).
class Ov3DVolumeBase : public Ov3DObject
{
    OV_DECLARE_RUNTIME(Ov3DVolumeBase)

public:
    Ov3DVolumeBase();
    // Deletes the temporary data file; the permanent one belongs to the project.
    ~Ov3DVolumeBase() override;
    // Takes the name and the voxels, and a copy of the other's unsaved data file,
    // so that no two volumes share a file that each would delete.
    Ov3DVolumeBase& operator=(const Ov3DVolumeBase& other);

    bool Serialize(OrveArchive& ar) override;
    // Takes the source's info and a copy of its data file; the voxels stay in the file.
    bool Copy(OvDataObject* source) override;
    void GetDataObjDataFiles(QStringList& files) override;
    void GetDataObjValueFiles(QStringList& files) override;
    virtual Ov3DVolumeBaseInfo* GetVolumeBaseInfo();

    // Writes the voxels to a new data file and takes their counts into the info.
    // The value range is the creator's to set. False, with the previous data kept,
    // when the matrix is empty or the file cannot be written.
    bool SetVolumeDataArray(const OvTDataMatrix3D<signed char>& voxels);
    // Reads the current data file into the object's matrix; null (the matrix as it
    // was) when there is no data file or it cannot be read.
    const OvTDataMatrix3D<signed char>* GetVolumeDataArray();
    // The unsaved data file, or empty when the data is that of the permanent side file.
    QString GetDataFileName() const { return m_side.GetTempFileName(); }

    static QByteArray VolumeFileFlag();
    static bool WriteVolumeFile(const QString& fileName, const OvTDataMatrix3D<signed char>& voxels);
    // Checks the whole file against its header before anything is allocated.
    static bool ReadVolumeFile(const QString& fileName, OvTDataMatrix3D<signed char>& voxels);

protected:
    OvDataObjectInfo* createObjectInfo() override;
    // The permanent side file: the object file's base name and ".voldat" in the project folder.
    virtual QString getGridArrayFileName() const;

private:
    bool copyDataFileFrom(const Ov3DVolumeBase& source);

    OvSideDataFile m_side{QStringLiteral(".voldat")};
    OvTDataMatrix3D<signed char> m_voxels{127};
};
