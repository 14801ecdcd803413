#pragma once

#include "OvTask.h"

// Imports irregular surfaces from a delimited text file: its page maps the file's
// columns, then a reader thread reads it. The task belongs to its dialog and goes with
// it; a started thread works on its own copy of the parameter.
class OvTaskIrreSurfaceLoader : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskIrreSurfaceLoader)

public:
    OvTaskIrreSurfaceLoader();
    ~OvTaskIrreSurfaceLoader() override;

    // The data object under which the surfaces go; 0 for a new folder.
    qint64 m_nParentID = 0;

public slots:
    void Execute() override;

protected slots:
    bool slotLoadData();
};
