#pragma once

#include "OvContourTracerThread.h"
#include "OvIrreSurfaceData.h"

// Traces an irregular surface with the grid contour engine: i is the sorted station, j
// the line. A curve point is placed between the two ends of the edge it crosses; a point
// whose edge ends have no coordinates is left out, and stations a line lacks are blank.
class OvThreadIrreSurfaceContourTracer : public OvContourTracerThread
{
    Q_OBJECT

public:
    explicit OvThreadIrreSurfaceContourTracer(QObject* parent = nullptr);
    ~OvThreadIrreSurfaceContourTracer() override;

protected:
    bool takeSnapshot(OvObject* source) override;
    bool traceLevels(OvContourCurveData& curves) override;

private:
    OvIrreSurfaceData m_data;
    double m_blank = 0.0;
};
