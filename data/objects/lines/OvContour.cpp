/*
 * Keeps the curves of a contour in a side file, apart from the object record, and reaches that
 * file through the object's id. Newly set curves wait in a file of their own until Serialize
 * stores the object and moves them to the permanent name. Loading touches no curves;
 * GetContourCurves reads them when asked.
 */
#include "OvContour.h"

#include "OrveArchive.h"
#include "OvContourCurveData.h"
#include "OvContourCurveDataFile.h"
#include "OvContourInfo.h"
#include "OvSerializeHelpers.h"


OvContour::OvContour() : m_curvesFile(QStringLiteral(".curdat"))
{
}

OvContour::~OvContour() = default;

OvDataObjectInfo* OvContour::createObjectInfo()
{
    return new OvContourInfo;
}

QString OvContour::getCurvesFileName() const
{
    return m_curvesFile.GetPermanentFileName(GetID());
}

bool OvContour::SetContourCurves(const OvContourCurveData& curves)
{
    // The current curves stay until the new file is complete.
    const auto write = [&](const QString& name) { return OvContourCurveDataFile(name).WriteCurves(curves); };
    // The side file chooses the name and passes it to the callback, which only supplies the file
    // format.
    return m_curvesFile.WriteValues(GetID(), write);
}

bool OvContour::GetContourCurves(OvContourCurveData& curves) const
{
    return m_curvesFile.ReadValues(GetID(), [&](const QString& name) {
        return OvContourCurveDataFile(name).ReadCurves(curves);
    });
}

bool OvContour::Copy(OvDataObject* source)
{
    auto* contour = validCopySource<OvContour, OvContourInfo>(source);
    // Copying a contour onto itself returns false, whereas Ov3DFault::Copy reports success in that
    // case.
    if (!contour || contour == this || !Ov3DObject::Copy(source))
        return false;
    // Both ids are needed because the permanent file name is derived from the id of the object
    // that owns it.
    return m_curvesFile.CopyFrom(contour->m_curvesFile, contour->GetID(), GetID());
}

void OvContour::GetDataObjDataFiles(QStringList& files)
{
    Ov3DObject::GetDataObjDataFiles(files);
    m_curvesFile.AppendDataFiles(GetID(), files);
}

void OvContour::GetDataObjValueFiles(QStringList& files)
{
    m_curvesFile.AppendValueFiles(files);
}

bool OvContour::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvContour"))
        return false;
    // Moves the curves only after the base record and the version were stored. If the move fails,
    // the whole store counts as failed.
    if (ar.IsStoring() && !m_curvesFile.MoveToPermanent(GetID()))
        return false;
    return ar.IsOk();
}
