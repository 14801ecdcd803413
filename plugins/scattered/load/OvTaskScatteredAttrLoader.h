#pragma once

#include "OvTask.h"

// Loads points with attribute values from delimited text files: the attribute load
// dialog, then a reader thread. The task belongs to its dialog and goes with it.
class OvTaskScatteredAttrLoader : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskScatteredAttrLoader)

public:
    OvTaskScatteredAttrLoader();
    ~OvTaskScatteredAttrLoader() override;

    // The data object under which the new points are filed; 0 for the top level.
    qint64 m_nParentID = 0;

public slots:
    void Execute() override;

protected slots:
    bool slotScatterdDataTriangulation();
};
