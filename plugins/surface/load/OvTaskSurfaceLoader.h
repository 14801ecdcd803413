#pragma once

#include "OvTask.h"

#include <QString>

// Loads a grid file into a new surface: the format dialog, then the load page of the
// chosen format, then a reader thread. The task belongs to the dialog that is open, so
// it goes with the last of them; a started thread works on its own copy of the parameter.
class OvTaskSurfaceLoader : public OvTask
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvTaskSurfaceLoader)

public:
    OvTaskSurfaceLoader();
    ~OvTaskSurfaceLoader() override;

    int m_nFormat = 0;
    QString m_strFileName;
    // The data object under which the new surface is filed; 0 for the top level.
    qint64 m_nParentID = 0;

public slots:
    void Execute() override;
    bool slotLoadData();
    void slotGetFileName(const QString& fileName);
    void slotGetFormat(int format);
    bool slotFormatSelected();
};
