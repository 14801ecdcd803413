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
    const auto write = [&](const QString& name) {
        return OvScatteredPointFile(OvScatteredPointFile::eScatteredPoints).Write(name, points);
    };
    if (!m_side.WriteValues(GetID(), write))
        return false;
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
    OvScatteredPointFile file(OvScatteredPointFile::eScatteredPoints);
    return file.Open(m_side, GetID()) && file.ReadAll(points);
}

quint64 OvScatteredPoints::GetScatteredPointsCount()
{
    auto* info = dynamic_cast<OvScatteredPointsInfo*>(GetDataObjInfo());
    return info ? info->pointCount : 0;
}

bool OvScatteredPoints::Copy(OvDataObject* source)
{
    auto* other = dynamic_cast<OvScatteredPoints*>(source);
    return other && m_side.CopyFrom(other->m_side, other->GetID(), GetID(), [&] { return Ov3DObject::Copy(source); });
}

bool OvScatteredPoints::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvScatteredPoints"))
        return false;
    return !ar.IsStoring() || m_side.MoveToPermanent(GetID());
}

void OvScatteredPoints::GetDataObjDataFiles(QStringList& files)
{
    Ov3DObject::GetDataObjDataFiles(files);
    m_side.AppendDataFiles(GetID(), files);
}

QString OvScatteredPoints::getScatteredFileName()
{
    return m_side.GetPermanentFileName(GetID());
}

OvDataObjectInfo* OvScatteredPoints::createObjectInfo()
{
    return new OvScatteredPointsInfo;
}
