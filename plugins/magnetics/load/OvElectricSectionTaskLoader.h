#pragma once

#include "OvTask.h"

// "Load Electric Section": the load dialog, then a reader thread on a copy of the
// parameter. The task belongs to its dialog and goes with it.
class OvElectricSectionTaskLoader : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvElectricSectionTaskLoader)

public:
    OvElectricSectionTaskLoader();
    ~OvElectricSectionTaskLoader() override;

    // The data object under which the new section is filed; 0 for the top level.
    qint64 m_nTargetObjectID = 0;
    QString m_strFileName;

public slots:
    void Execute() override;
    bool slotLoadData();
    void slotGetFileName(const QString& name);
};
