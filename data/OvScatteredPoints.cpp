/*
 * Keeps plain x, y, z points in a side file and their count in OvScatteredPointsInfo. Writing and
 * copying both fill a new file first and make it current through m_side as the last step, so a
 * failure on the way leaves the earlier points in place. Reading takes the current file, whether
 * or not it has been saved yet, and storing through Serialize moves it to the permanent name.
 */
#include "OvScatteredPoints.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvScatteredPointFile.h"
#include "OvScatteredPointsInfo.h"
#include "OvSerializeHelpers.h"

#include <QCoreApplication>
#include <QFile>

namespace {
QString translated(const char* text)
{
    return QCoreApplication::translate("OvScatteredPoints", text);
}
} // namespace

OvScatteredPoints::OvScatteredPoints() : m_side(QStringLiteral(".scadat"))
{
}

OvScatteredPoints::~OvScatteredPoints() = default;

bool OvScatteredPoints::SetScatteredPoints(const std::vector<Ov3DPoint>& points)
{
    auto* info = dynamic_cast<OvScatteredPointsInfo*>(GetDataObjInfo());
    if (!info) {
        OutputDebugEventsLog(OvEventsLog::eCritical,
                             translated("Cannot create OvScatteredPointsInfo when writing scattered data."));
        return false;
    }
    const QString name = m_side.CreateWriteFileName(GetID());
    if (!OvScatteredPointFile(OvScatteredPointFile::eScatteredPoints).Write(name, points)) {
        OvSideDataFile::RejectWrite(name);
        return false;
    }
    m_side.AcceptWrite(name);
    // Count and histogram must follow the file: the count is replaced and the histogram emptied
    // only after the new points are in force.
    info->pointCount = points.size();
    // The histogram belongs to the previous points.
    info->histogram.Clear();
    return true;
}

bool OvScatteredPoints::GetScatteredPoints(std::vector<Ov3DPoint>& points)
{
    if (!dynamic_cast<OvScatteredPointsInfo*>(GetDataObjInfo())) {
        OutputDebugEventsLog(OvEventsLog::eCritical,
                             translated("Cannot create OvScatteredPointsInfo when reading scattered data."));
        return false;
    }
    const QString name = m_side.GetReadFileName(GetID());
    if (name.isEmpty()) {
        OutputEventsLog(OvEventsLog::eCritical, translated("Fail to find data file to read!"));
        return false;
    }
    OvScatteredPointFile file(OvScatteredPointFile::eScatteredPoints);
    return file.Open(name) && file.ReadAll(points);
}

// Answers from the info without touching the side file; 0 also stands for an info that is absent
// or of another type.
quint64 OvScatteredPoints::GetScatteredPointsCount()
{
    auto* info = dynamic_cast<OvScatteredPointsInfo*>(GetDataObjInfo());
    return info ? info->pointCount : 0;
}

bool OvScatteredPoints::Copy(OvDataObject* source)
{
    auto* other = dynamic_cast<OvScatteredPoints*>(source);
    if (!other)
        return false;
    // This may be the source's temporary file, so an object that was never saved can be copied
    // too.
    const QString from = other->m_side.GetReadFileName(other->GetID());
    if (from.isEmpty()) {
        OutputEventsLog(OvEventsLog::eCritical,
                        translated("Data file [%1] doesn't exist.").arg(other->getScatteredFileName()));
        return false;
    }
    const QString to = m_side.CreateWriteFileName(GetID());
    if (to.isEmpty()) {
        OutputEventsLog(OvEventsLog::eCritical, translated("File name is empty."));
        return false;
    }
    if (!QFile::copy(from, to)) {
        OvSideDataFile::RejectWrite(to);
        OutputEventsLog(OvEventsLog::eCritical, translated("Fail to copy file from [%1] to [%2].").arg(from, to));
        return false;
    }
    // Nothing of m_side has changed up to here, so a failed base copy only needs the new file
    // removed.
    if (!Ov3DObject::Copy(source)) {
        OvSideDataFile::RejectWrite(to);
        return false;
    }
    m_side.AcceptWrite(to);
    return true;
}

bool OvScatteredPoints::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvScatteredPoints"))
        return false;
    // The move comes after the archive part, so a failure there leaves the points in the temporary
    // file, where they can still be read. Loading needs no step here.
    if (ar.IsStoring() && !m_side.MoveToPermanent(GetID())) {
        OutputEventsLog(
            OvEventsLog::eCritical,
            translated("Fail to copy file from [%1] to [%2].").arg(m_side.GetTempFileName(), getScatteredFileName()));
        return false;
    }
    return true;
}

void OvScatteredPoints::GetDataObjDataFiles(QStringList& files)
{
    Ov3DObject::GetDataObjDataFiles(files);
    // The permanent name is listed whether or not the file exists yet; points not yet saved lie
    // under a temporary name that is not reported.
    const QString permanent = getScatteredFileName();
    if (!permanent.isEmpty())
        files.append(permanent);
}

QString OvScatteredPoints::getScatteredFileName()
{
    return m_side.GetPermanentFileName(GetID());
}

OvDataObjectInfo* OvScatteredPoints::createObjectInfo()
{
    return new OvScatteredPointsInfo;
}
