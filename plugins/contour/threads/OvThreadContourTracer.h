#pragma once

#include "OvContourMesh.h"
#include "OvContourSnapshot.h"
#include "OvContourTracerThread.h"

// Traces a triangle mesh, or a surface turned into the network of its valid cells, each
// split by its diagonal from corner (i + 1, j) to corner (i, j + 1). Levels no triangle
// crosses are left out of the contour.
class OvThreadContourTracer : public OvContourTracerThread
{
    Q_OBJECT

public:
    explicit OvThreadContourTracer(QObject* parent = nullptr);
    ~OvThreadContourTracer() override;

protected:
    bool takeSnapshot(OvObject* source) override;
    bool traceLevels(OvContourCurveData& curves) override;

private:
    OvContourMesh m_mesh;
    // A surface's grid, made into the mesh in the worker.
    OvSurfaceSnapshot m_grid;
};
