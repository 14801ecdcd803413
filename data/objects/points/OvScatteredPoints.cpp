/*
 * The object holds no points in memory: every request goes through m_side, which picks the file
 * for the object's id, and a short-lived OvScatteredPointFile, which reads or writes it. The
 * number of points is also kept in the info object, so it can be asked for without opening the
 * file.
 */
#include "OvScatteredPoints.h"

#include "OrveArchive.h"
#include "OvPointSetHelpers.h"
#include "OvScatteredPointFile.h"
#include "OvScatteredPointsInfo.h"
#include "OvSerializeHelpers.h"

#include <QFile>

OvScatteredPoints::OvScatteredPoints() : m_side(QStringLiteral(".scadat"))
{
}

OvScatteredPoints::~OvScatteredPoints() = default;

bool OvScatteredPoints::SetScatteredPoints(const std::vector<Ov3DPoint>& points)
{
    return OvWritePointSet<OvScatteredPointsInfo>(*this, m_side, OvScatteredPointFile::eScatteredPoints,
                                                  "OvScatteredPointsInfo", points);
}

bool OvScatteredPoints::GetScatteredPoints(std::vector<Ov3DPoint>& points)
{
    // An object without a suitable info is refused before its file is touched.
    if (!OvPointSetInfo<OvScatteredPointsInfo>(*this, "OvScatteredPointsInfo", "reading"))
        return false;
    OvScatteredPointFile file(OvScatteredPointFile::eScatteredPoints);
    return file.Open(m_side, GetID()) && file.ReadAll(points);
}

bool OvScatteredPoints::CountPoints(const std::function<bool(const Ov3DPoint&)>& keep, quint64& count) const
{
    // The name is looked up here rather than through the Open overload that takes m_side, because
    // that one logs a missing file and this call must stay quiet.
    const QString name = m_side.GetReadFileName(GetID());
    OvScatteredPointFile file(OvScatteredPointFile::eScatteredPoints);
    return !name.isEmpty() && file.CountPoints(name, keep, count);
}

quint64 OvScatteredPoints::GetScatteredPointsCount()
{
    // The count comes from the info, not from the file, and is 0 when there is no info of this
    // type.
    auto* info = dynamic_cast<OvScatteredPointsInfo*>(GetDataObjInfo());
    return info ? info->pointCount : 0;
}

bool OvScatteredPoints::Copy(OvDataObject* source)
{
    // A null source or another type of object gives false before anything is changed. The base
    // class copy is handed to CopyFrom as a callback, so both parts yield one result.
    auto* other = dynamic_cast<OvScatteredPoints*>(source);
    return other && m_side.CopyFrom(other->m_side, other->GetID(), GetID(), [&] { return Ov3DObject::Copy(source); });
}

bool OvScatteredPoints::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvScatteredPoints"))
        return false;
    // Loading leaves the point file alone; it is opened when points are asked for.
    return !ar.IsStoring() || m_side.MoveToPermanent(GetID());
}

void OvScatteredPoints::GetDataObjDataFiles(QStringList& files)
{
    Ov3DObject::GetDataObjDataFiles(files);
    m_side.AppendDataFiles(GetID(), files);
}

void OvScatteredPoints::GetDataObjValueFiles(QStringList& files)
{
    m_side.AppendValueFiles(files);
}

QString OvScatteredPoints::getScatteredFileName()
{
    return m_side.GetPermanentFileName(GetID());
}

OvDataObjectInfo* OvScatteredPoints::createObjectInfo()
{
    return new OvScatteredPointsInfo;
}
