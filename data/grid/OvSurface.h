#pragma once

#include "Ov2DGridRegularObj.h"

class OvSurfaceInfo;

// The regular-grid surface every grid reader, gridder, tracer and viewer
// exchanges: an axis-parallel grid whose values live in its grid value file.
// Operations that derive values return a new surface and leave this one as it is.
class OvSurface : public Ov2DGridRegularObj
{
    OV_DECLARE_RUNTIME(OvSurface)

public:
    OvSurface();
    ~OvSurface() override;
    OvSurface& operator=(const OvSurface& other);

    bool Copy(OvDataObject* source) override;
    void GetDataObjDataFiles(QStringList& files) override;
    bool Serialize(OrveArchive& ar) override;
    // Fractional node index of (x, y); false, outputs untouched, when a spacing is zero
    // (one row or one column), which has no index to give.
    bool CoordToIndex(double x, double y, double z, double& col, double& row, double& zOut) override;
    bool IndexToCoord(double col, double row, double z, double& x, double& y, double& zOut) override;

    // The info as a surface info; null when it is of another kind.
    virtual OvSurfaceInfo* GetSurfaceObjInfo();

    // The surface this one was derived from, kept as the parent id.
    void SetGeometrySurface(OvSurface* surface);
    OvSurface* GetGeometrySurface();

    bool IsSameNxNy(OvSurface& other);
    // Equal counts and exactly equal bounds; otherwise an Information entry and false.
    bool IsSameXYGeometry(OvSurface& other);

    // Each returns a new surface (fresh id, not in the project, owned by the caller)
    // or null when the values could not be read or written; the operands never change.
    OvSurface* operator+(double v);
    OvSurface* operator-(double v);
    OvSurface* operator*(double v);
    OvSurface* operator/(double v);
    OvSurface* operator+(OvSurface& other);
    OvSurface* operator-(OvSurface& other);
    OvSurface* operator*(OvSurface& other);
    OvSurface* operator/(OvSurface& other);
    // The values raised by dz and the geometry moved by (dx, dy).
    OvSurface* CreateOffset(double dx, double dy, double dz);

protected:
    OvDataObjectInfo* createObjectInfo() override;
};
