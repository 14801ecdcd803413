#pragma once

#include "OvTask.h"

// Loads one polyline from a delimited text file: the load dialog, then a reader
// thread. The task belongs to its dialog and goes with it; a started thread works on
// its own copy of the parameter.
class OvTaskPolylineLoader : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskPolylineLoader)

public:
    OvTaskPolylineLoader();
    ~OvTaskPolylineLoader() override;

    // The data object under which the polyline is filed; 0 for the top level.
    qint64 m_nTargetObjID = 0;

public slots:
    void Execute() override;
    bool slotScatterdPoints();
};
