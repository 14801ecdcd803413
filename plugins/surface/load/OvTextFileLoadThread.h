#pragma once

#include "OvDataLoadThread.h"
#include "OvTaskSurfaceLoaderParam.h"

class OvSurface;
class OvTaskParameter;

// Reads a text grid file into a new surface in the background and hands it to the
// views manager; also the entry of the text grid writers, used without starting it.
class OvTextFileLoadThread : public OvDataLoadThread
{
    Q_OBJECT

public:
    explicit OvTextFileLoadThread(QObject* parent = nullptr);
    ~OvTextFileLoadThread() override;

    // Starts a run over a copy of the parameter, so the dialogs may change theirs while
    // it reads; false, and nothing started, for another kind of parameter or an invalid one.
    virtual bool StartWithParameter(OvTaskParameter* parameter);

    // Writes the surface in a text grid format (0, 3 to 7), in the calling thread; format 8
    // (points, written by the export commands) writes nothing and succeeds.
    bool ExportToFile(OvSurface* surface, const QString& fileName, int format);
    static bool WriteDsaaFile(OvSurface* surface, const QString& fileName);

    // The object the new surface is filed under (0: the top level) and the file's format.
    qint64 m_nParentID = 0;
    int m_nFormat = 0;

signals:
    // The surface read, already moved to the GUI thread; delivered there.
    void sigSurfaceRead(OvObject* surface);

protected:
    void run() override;
    bool ReadDsaaFile();
    // The text grid formats 3 to 7, whose geometry comes from the file's own header.
    bool ReadGridFile();

private slots:
    // Runs in the GUI thread: the parent is looked up there, then the surface is handed over.
    void slotHandOverSurface(OvObject* surface);

private:
    OvTaskSurfaceLoaderParam m_param;
    bool m_bHasParam = false;
};
