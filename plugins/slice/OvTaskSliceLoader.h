#pragma once

#include "OvTask.h"

// The "Load Slice" task of the tasks tree: its dialog has no page yet and accepting it
// loads nothing. The task belongs to its dialog.
class OvTaskSliceLoader : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskSliceLoader)

public:
    OvTaskSliceLoader();
    ~OvTaskSliceLoader() override;

    qint64 m_nTargetObjID = 0;

public slots:
    void Execute() override;
    // False: there is no slice reader; a missing or invalid parameter is also reported.
    bool slotSliceLoad();
};
