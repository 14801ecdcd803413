/*
 * Gives the regular grid a surface's behaviour: conversion between coordinates and indices,
 * comparison of geometry, and arithmetic that yields new surfaces. The conversions work from the
 * bounds in the surface info, while the values stay with the base class. Derived surfaces come
 * from the base class's arithmeticResult, and CreateOffset then moves the geometry of such a
 * result.
 */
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
    // The base assignment is enough, as this class adds no data members.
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
    return validCopySource<OvSurface, OvSurfaceInfo>(source) && Ov2DGridRegularObj::Copy(source);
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
    // With xMin 100 and a spacing of 10, x = 125 gives column 2.5. Nothing is clamped, so a point
    // left of xMin gives a negative column.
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
    // A zero spacing needs no refusal here, unlike in CoordToIndex: nothing is divided, and each
    // index lands on the minimum bound.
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
    // Null when there is no parent or the parent is not a surface.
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
    // The comparison has no tolerance, so bounds that differ only by rounding count as different.
    // A missing surface info ends in the same message.
    if (a && b && a->xMin == b->xMin && a->yMin == b->yMin && a->xMax == b->xMax && a->yMax == b->yMax)
        return true;
    OutputEventsLog(OvEventsLog::eInformation, g_strSurfaceGeometryMismatch);
    return false;
}

OvSurface* OvSurface::operator+(double v)
{
    // Naming OvSurface as the template argument makes the result a surface with a surface info;
    // the base operator would return a plain regular grid.
    return arithmeticResult<OvSurface>(Arithmetic::Add, v);
}

OvSurface* OvSurface::operator-(double v)
{
    return arithmeticResult<OvSurface>(Arithmetic::Subtract, v);
}

OvSurface* OvSurface::operator*(double v)
{
    return arithmeticResult<OvSurface>(Arithmetic::Multiply, v);
}

OvSurface* OvSurface::operator/(double v)
{
    return arithmeticResult<OvSurface>(Arithmetic::Divide, v);
}

OvSurface* OvSurface::operator+(OvSurface& other)
{
    return arithmeticResult<OvSurface>(Arithmetic::Add, other);
}

OvSurface* OvSurface::operator-(OvSurface& other)
{
    return arithmeticResult<OvSurface>(Arithmetic::Subtract, other);
}

OvSurface* OvSurface::operator*(OvSurface& other)
{
    return arithmeticResult<OvSurface>(Arithmetic::Multiply, other);
}

OvSurface* OvSurface::operator/(OvSurface& other)
{
    return arithmeticResult<OvSurface>(Arithmetic::Divide, other);
}

OvSurface* OvSurface::CreateOffset(double dx, double dy, double dz)
{
    // Even with dz = 0 this makes a separate surface with values of its own, so the moves below
    // leave this one alone.
    OvSurface* result = arithmeticResult<OvSurface>(Arithmetic::Add, dz);
    if (!result)
        return nullptr;
    OvSurfaceInfo* info = result->GetSurfaceObjInfo();
    // Bounds and reference nodes must move together, since the spacings come from the bounds and
    // the nodes describe the same rectangle. With dx = 50, bounds 100 to 200 become 150 to 250 and
    // the spacing stays the same.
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
    // The limit repeats the bounds and is rebuilt after the move. dz is not added here, because
    // the result's value range was taken from the raised values.
    info->limit.SetLimit(info->xMin, info->yMin, info->dataMin, info->xMax, info->yMax, info->dataMax);
    return result;
}
