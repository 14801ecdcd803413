#pragma once

#include "OvTask.h"

// "Load Magnetic Data": the load dialog, then a reader thread on a copy of the
// parameter. The task belongs to its dialog and goes with it.
class OvTaskMagneticDataLoader : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskMagneticDataLoader)

public:
    OvTaskMagneticDataLoader();
    ~OvTaskMagneticDataLoader() override;

    // The data object under which the new volume is filed; 0 for the top level.
    qint64 m_nTargetObjectID = 0;

public slots:
    void Execute() override;
    bool slotMagneticDataLoad();
};
