#pragma once

#include "Ov3DObject.h"
#include "OvSideDataFile.h"

class OvContourCurveData;

// A contour map whose curves live only in its ".curdat" side file: every reader
// gets a curve set of its own, read from the file on demand.
class OvContour : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvContour)

public:
    OvContour();
    // Deletes an unsaved curves file; the saved one belongs to the project.
    ~OvContour() override;
    OvContour& operator=(const OvContour&) = delete;

    // Writes the curves to a new file of the object (the id must be set first).
    virtual bool SetContourCurves(const OvContourCurveData& curves);
    // Reads the newest curves: those set since the last save, else the saved ones.
    virtual bool GetContourCurves(OvContourCurveData& curves) const;

    // Takes the source's info and a copy of its curves file.
    bool Copy(OvDataObject* source) override;
    // The saved curves file, so that removing the contour deletes it.
    void GetDataObjDataFiles(QStringList& files) override;
    void GetDataObjValueFiles(QStringList& files) override;
    // Storing also moves new curves over the saved curves file.
    bool Serialize(OrveArchive& ar) override;

protected:
    OvDataObjectInfo* createObjectInfo() override;
    // The saved curves file: object file base name + ".curdat" in the project folder.
    virtual QString getCurvesFileName() const;

private:
    OvSideDataFile m_curvesFile;
};
