/*
 * Keeps a surface's metadata in the object and its survey lines in a side file found by the
 * object's id. Reading fills a data object that the caller owns, and writing goes through
 * OvSideDataFile, so changes to data that was read count only after SetIrreSurfaceData(). Storing
 * the object moves newly written values to the permanent file. The id must therefore be set before
 * any data is written.
 */
#include "OvIrreSurface.h"

#include "OrveArchive.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceFile.h"
#include "OvIrreSurfaceInfo.h"
#include "OvSerializeHelpers.h"


OvIrreSurface::OvIrreSurface() : m_dataFile(QStringLiteral(".grdreg"))
{
}

OvIrreSurface::~OvIrreSurface() = default;

OvIrreSurface& OvIrreSurface::operator=(const OvIrreSurface& other)
{
    if (this == &other)
        return *this;
    Ov2DGridIrregularObj::operator=(other);
    GetDataObjInfo()->objectID = GetID();
    // The data passes through a local object and is written again under this object's id, so the
    // two surfaces do not share a file.
    OvIrreSurfaceData data;
    if (other.GetIrreSurfaceData(data))
        SetIrreSurfaceData(data);
    return *this;
}

OvDataObjectInfo* OvIrreSurface::createObjectInfo()
{
    return new OvIrreSurfaceInfo;
}

OvIrreSurfaceInfo* OvIrreSurface::GetSurfaceObjInfo()
{
    return dynamic_cast<OvIrreSurfaceInfo*>(GetDataObjInfo());
}

QString OvIrreSurface::getIrreGridArrayFileName() const
{
    return m_dataFile.GetPermanentFileName(GetID());
}

bool OvIrreSurface::SetIrreSurfaceData(const OvIrreSurfaceData& data)
{
    // The current data stays until the new file is complete.
    return m_dataFile.WriteValues(GetID(), [&](const QString& name) { return WriteIrreSurfaceFile(name, data); });
}

bool OvIrreSurface::GetIrreSurfaceData(OvIrreSurfaceData& data) const
{
    return m_dataFile.ReadValues(GetID(), [&](const QString& name) { return ReadIrreSurfaceFile(name, data); });
}

OvIrreSurface* OvIrreSurface::GetGeometrySurface()
{
    // Gives null both when there is no parent and when the parent is of another type.
    return dynamic_cast<OvIrreSurface*>(GetParentObj());
}

void OvIrreSurface::SetGeometrySurface(OvIrreSurface* surface)
{
    SetParentObj(surface);
}

std::unique_ptr<OvIrreSurface> OvIrreSurface::CreateOffset(double dx, double dy, double dz, double dv)
{
    OvIrreSurfaceData data;
    if (!GetIrreSurfaceData(data))
        return nullptr;
    // Only the local copy is shifted; this surface's file is not written.
    data.OffsetValue(dx, dy, dz, dv);

    auto surface = std::make_unique<OvIrreSurface>();
    // The id comes before the data because SetIrreSurfaceData() passes it on to the side file.
    surface->SetID(OvObject::CreateUniqueID());
    surface->SetName(GetName() + QStringLiteral("_offset"));
    OvIrreSurfaceInfo* info = surface->GetSurfaceObjInfo();
    if (OvIrreSurfaceInfo* own = GetSurfaceObjInfo())
        *info = *own;
    // The assignment above can bring over the id of this surface, so the new one is set again.
    info->objectID = surface->GetID();
    info->histogram.Clear();
    // The range is shifted before the limits are worked out, as they may fall back on it. With
    // values 10 to 20, dv = 5 and no Z, the range becomes 15 to 25 and so do the Z limits.
    info->dataMax += dv;
    info->dataMin += dv;
    // An axis that the data lacks takes the shifted value range instead.
    const Ov3DLimit& from = info->limit;
    const double minX = data.hasX ? from.GetMinX() + dx : info->dataMin;
    const double maxX = data.hasX ? from.GetMaxX() + dx : info->dataMax;
    const double minY = data.hasY ? from.GetMinY() + dy : info->dataMin;
    const double maxY = data.hasY ? from.GetMaxY() + dy : info->dataMax;
    const double minZ = data.hasZ ? from.GetMinZ() + dz : info->dataMin;
    const double maxZ = data.hasZ ? from.GetMaxZ() + dz : info->dataMax;
    // All six numbers are computed first because from refers to the very limit being overwritten.
    info->limit.SetLimit(minX, minY, minZ, maxX, maxY, maxZ);
    if (!surface->SetIrreSurfaceData(data))
        return nullptr;
    return surface;
}

bool OvIrreSurface::CoordToIndex(double, double, double, double&, double&, double&)
{
    return false;
}

bool OvIrreSurface::IndexToCoord(double, double, double, double&, double&, double&)
{
    return false;
}

bool OvIrreSurface::Copy(OvDataObject* source)
{
    auto* surface = validCopySource<OvIrreSurface, OvIrreSurfaceInfo>(source);
    // A source of another type, one with invalid info, or this surface itself is refused before
    // anything is copied.
    if (!surface || surface == this || !Ov2DGridIrregularObj::Copy(source))
        return false;
    return m_dataFile.CopyFrom(surface->m_dataFile, surface->GetID(), GetID());
}

void OvIrreSurface::GetDataObjDataFiles(QStringList& files)
{
    Ov2DGridIrregularObj::GetDataObjDataFiles(files);
    m_dataFile.AppendDataFiles(GetID(), files);
}

void OvIrreSurface::GetDataObjValueFiles(QStringList& files)
{
    m_dataFile.AppendValueFiles(files);
}

bool OvIrreSurface::Serialize(OrveArchive& ar)
{
    if (!Ov2DGridIrregularObj::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvIrreSurface"))
        return false;
    // Only storing moves the file, and a failed move makes the whole save fail.
    if (ar.IsStoring() && !m_dataFile.MoveToPermanent(GetID()))
        return false;
    return ar.IsOk();
}
