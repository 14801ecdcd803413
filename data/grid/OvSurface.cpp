#include "OvSurface.h"

#include "OvDataConstants.h"
#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvSerializeHelpers.h"
#include "OvSurfaceInfo.h"

#include <QCoreApplication>

OvSurface::OvSurface() = default;

OvSurface::~OvSurface() = default;

OvSurface& OvSurface::operator=(const OvSurface& other)
{
    Ov2DGridRegularObj::operator=(other);
    return *this;
}

OvDataObjectInfo* OvSurface::createObjectInfo()
{
    return new OvSurfaceInfo;
}

OvSurfaceInfo* OvSurface::GetSurfaceObjInfo()
{
    return dynamic_cast<OvSurfaceInfo*>(GetDataObjInfo());
}

bool OvSurface::Copy(OvDataObject* source)
{
    auto* surface = dynamic_cast<OvSurface*>(source);
    if (!surface)
        return false;
    auto* info = dynamic_cast<OvSurfaceInfo*>(surface->GetDataObjInfo());
    if (!info || !info->IsValid())
        return false;
    return Ov2DGridRegularObj::Copy(source);
}

void OvSurface::GetDataObjDataFiles(QStringList& files)
{
    Ov2DGridRegularObj::GetDataObjDataFiles(files);
}

bool OvSurface::Serialize(OrveArchive& ar)
{
    if (!Ov2DGridRegularObj::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvSurface");
}

bool OvSurface::CoordToIndex(double x, double y, double z, double& col, double& row, double& zOut)
{
    OvSurfaceInfo* info = GetSurfaceObjInfo();
    if (!info)
        return false;
    const double colSpace = info->GetColSpace();
    const double rowSpace = info->GetRowSpace();
    if (colSpace == 0.0 || rowSpace == 0.0)
        return false;
    col = (x - info->xMin) / colSpace;
    row = (y - info->yMin) / rowSpace;
    zOut = z;
    return true;
}

bool OvSurface::IndexToCoord(double col, double row, double z, double& x, double& y, double& zOut)
{
    OvSurfaceInfo* info = GetSurfaceObjInfo();
    if (!info)
        return false;
    x = col * info->GetColSpace() + info->xMin;
    y = row * info->GetRowSpace() + info->yMin;
    zOut = z;
    return true;
}

void OvSurface::SetGeometrySurface(OvSurface* surface)
{
    SetParentObj(surface);
}

OvSurface* OvSurface::GetGeometrySurface()
{
    return dynamic_cast<OvSurface*>(GetParentObj());
}

bool OvSurface::IsSameNxNy(OvSurface& other)
{
    return IsSameRowCols(other);
}

bool OvSurface::IsSameXYGeometry(OvSurface& other)
{
    if (!IsSameRowCols(other))
        return false;
    const OvSurfaceInfo* a = GetSurfaceObjInfo();
    const OvSurfaceInfo* b = other.GetSurfaceObjInfo();
    if (a && b && a->xMin == b->xMin && a->yMin == b->yMin && a->xMax == b->xMax && a->yMax == b->yMax)
        return true;
    OutputEventsLog(OvEventsLog::eInformation, g_strSurfaceGeometryMismatch);
    return false;
}

OvSurface* OvSurface::scalarSurface(double v, bool multiply)
{
    OvTDataMatrix2D<double> values;
    if (!scalarValues(v, multiply, values))
        return nullptr;
    return buildResult<OvSurface>(GetName(), values);
}

OvSurface* OvSurface::combinedSurface(OvSurface& other, const MatrixOperation& operation)
{
    OvTDataMatrix2D<double> values;
    if (!combineValues(other, operation, values))
        return nullptr;
    return buildResult<OvSurface>(other.GetName(), values);
}

OvSurface* OvSurface::operator+(double v)
{
    return scalarSurface(v, false);
}

OvSurface* OvSurface::operator-(double v)
{
    return scalarSurface(-v, false);
}

OvSurface* OvSurface::operator*(double v)
{
    return scalarSurface(v, true);
}

OvSurface* OvSurface::operator/(double v)
{
    return isUsableDivisor(v) ? scalarSurface(1.0 / v, true) : nullptr;
}

OvSurface* OvSurface::operator+(OvSurface& other)
{
    return combinedSurface(other, addMatrix);
}

OvSurface* OvSurface::operator-(OvSurface& other)
{
    return combinedSurface(other, subtractMatrix);
}

OvSurface* OvSurface::operator*(OvSurface& other)
{
    return combinedSurface(other, multiplyMatrix);
}

OvSurface* OvSurface::operator/(OvSurface& other)
{
    return combinedSurface(other, divideMatrix);
}

OvSurface* OvSurface::CreateOffset(double dx, double dy, double dz)
{
    OvTDataMatrix2D<double> values;
    if (!scalarValues(dz, false, values))
        return nullptr;
    OvSurface* result = buildResult<OvSurface>(GetName(), values);
    if (!result)
        return nullptr;
    OvSurfaceInfo* info = result->GetSurfaceObjInfo();
    info->xMin += dx;
    info->xMax += dx;
    info->yMin += dy;
    info->yMax += dy;
    info->originX += dx;
    info->originY += dy;
    info->colEndX += dx;
    info->colEndY += dy;
    info->rowEndX += dx;
    info->rowEndY += dy;
    info->limit.SetLimit(info->xMin, info->yMin, info->dataMin, info->xMax, info->yMax, info->dataMax);
    return result;
}
