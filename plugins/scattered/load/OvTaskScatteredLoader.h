#pragma once

#include "OvTask.h"

// Loads x-y-z points from delimited text files: a dialog with the points load page,
// then a reader thread. The task belongs to its dialog and goes with it; a started
// thread works on its own copy of the parameter.
class OvTaskScatteredLoader : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskScatteredLoader)

public:
    OvTaskScatteredLoader();
    ~OvTaskScatteredLoader() override;

    // The data object under which the new points are filed; 0 for the top level.
    qint64 m_nParentID = 0;

public slots:
    void Execute() override;

protected slots:
    bool slotScatterdPoints();
};
