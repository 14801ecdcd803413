#pragma once

#include "OvContourSnapshot.h"
#include "OvContourTracerThread.h"

// Traces a regular-grid surface (texture surfaces too) with the grid contour engine;
// curve points go from grid indices to the grid's coordinates.
class OvThreadSurfaceContourTracer : public OvContourTracerThread
{
    Q_OBJECT

public:
    explicit OvThreadSurfaceContourTracer(QObject* parent = nullptr);
    ~OvThreadSurfaceContourTracer() override;

protected:
    bool takeSnapshot(OvObject* source) override;
    bool traceLevels(OvContourCurveData& curves) override;

private:
    OvSurfaceSnapshot m_grid;
};
