#pragma once

#include "OvDataLoadThread.h"
#include "OvTaskPolylineLoaderParam.h"

// Reads a polyline from a text file in the background and hands it to the views
// manager under the object of the target id. It works on its own copy of the task's
// parameter, so the task and its dialog may go while it reads.
class OvThreadPolylineLoader : public OvDataLoadThread
{
    Q_OBJECT

public:
    explicit OvThreadPolylineLoader(QObject* parent = nullptr);
    ~OvThreadPolylineLoader() override;

    // Starts a run over a copy of the parameter; false, and nothing started, for another
    // kind of parameter or an invalid one.
    virtual bool StartThread(OvTaskParameter* parameter);

    // The object the polyline is filed under; 0 (or an id the project lacks) for the top level.
    qint64 m_nTargetObjID = 0;

signals:
    // The polyline read, already moved to the GUI thread; delivered there.
    void sigPolylineRead(OvObject* polyline);

protected:
    void run() override;

private slots:
    // Runs in the GUI thread: the parent is looked up there, then the polyline is handed over.
    void slotHandOverPolyline(OvObject* polyline);

private:
    OvTaskPolylineLoaderParam m_param;
    bool m_bHasParam = false;
};
