#pragma once

#include "Ov3DObject.h"
#include "OvMagneticVolumeData.h"
#include "OvSideDataFile.h"

#include <QList>

class OvMagneticProspectVolumeInfo;

// A magnetic survey: lines of stations with one value per slice. The values live in a
// ".magvol" side file of the project and are read only while a handle
// (OvMagneticVolumeData) uses them; new values go to a temporary file that the next
// project save moves over the side file.
class OvMagneticProspectVolume : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvMagneticProspectVolume)

public:
    OvMagneticProspectVolume();
    // Releases the lines, detaches the handles still alive and removes the temporary file.
    ~OvMagneticProspectVolume() override;

    bool Serialize(OrveArchive& ar) override;
    // Takes the source's info and a copy of its newest data file.
    bool Copy(OvDataObject* source) override;
    void GetDataObjDataFiles(QStringList& files) override;
    void GetDataObjValueFiles(QStringList& files) override;

    virtual OvMagneticProspectVolumeInfo* GetMagneticVolumeObjInfo();
    // The permanent side file: the object file's base name and ".magvol" in the project folder.
    virtual QString getMagneticVolumeFileName() const;
    // The unsaved data file, empty when the values are those of the side file.
    QString GetPendingFileName() const { return m_side.GetTempFileName(); }

    // The low 32 bits of the info's counts; 0 without a magnetic volume info.
    quint32 GetStationCount();
    quint32 GetLineCount();
    quint32 GetSliceCount();

    // Reads the newest data file into the shared list unless it is there already.
    bool LoadVolumeData(OvMagneticVolumeData* handle);
    // Writes the handle's lines to a new data file; the previous one goes only after success.
    bool SaveVolumeData(OvMagneticVolumeData* handle);
    void ReleaseVolumeData();
    void AttachVolumeData(OvMagneticVolumeData* handle);
    void DetachVolumeData(OvMagneticVolumeData* handle);

    OvMagneticLineList* GetSharedLines() const { return m_lines.get(); }
    void SetSharedLines(std::unique_ptr<OvMagneticLineList> lines);
    int GetHandleCount() const { return m_handles.size(); }

protected:
    OvDataObjectInfo* createObjectInfo() override;

private:
    OvSideDataFile m_side{QStringLiteral(".magvol")};
    std::unique_ptr<OvMagneticLineList> m_lines;
    QList<OvMagneticVolumeData*> m_handles;
};
