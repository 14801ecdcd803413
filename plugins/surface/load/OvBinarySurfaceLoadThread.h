#pragma once

#include "OvDataLoadThread.h"
#include "OvTaskSurfaceLoaderParam.h"

class OvSurface;
class OvTaskParameter;

// Reads a Surfer binary grid (DSBB or DSRB) into a new surface in the background and
// hands it to the views manager; also the entry of the binary grid writers, used
// without starting it.
class OvBinarySurfaceLoadThread : public OvDataLoadThread
{
    Q_OBJECT

public:
    explicit OvBinarySurfaceLoadThread(QObject* parent = nullptr);
    ~OvBinarySurfaceLoadThread() override;

    // Starts a run over a copy of the parameter; false, and nothing started, for another
    // kind of parameter or an invalid one.
    virtual bool StartWithParameter(OvTaskParameter* parameter);

    // Writes the surface as DSBB (1) or DSRB (2), in the calling thread; false for other formats.
    bool ExportToFile(OvSurface* surface, const QString& fileName, int format);

    qint64 m_nParentID = 0;
    int m_nFormat = 0;

signals:
    void sigSurfaceRead(OvObject* surface);

protected:
    void run() override;
    bool ReadBinaryFile();

private slots:
    void slotHandOverSurface(OvObject* surface);

private:
    OvTaskSurfaceLoaderParam m_param;
    bool m_bHasParam = false;
};
