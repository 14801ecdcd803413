#pragma once

#include "OvDataLoadThread.h"
#include "OvTaskIrreSurfaceLoaderParam.h"

// Reads an irregular surface text file in the background into one irregular surface per
// value column, and hands them to the views manager under the object of the target id,
// or under a new folder named after the import when the project has no such object. It
// works on its own copy of the task's parameter.
class OvThreadIrregularSurfaceLoader : public OvDataLoadThread
{
    Q_OBJECT

public:
    explicit OvThreadIrregularSurfaceLoader(QObject* parent = nullptr);
    ~OvThreadIrregularSurfaceLoader() override;

    // Starts a run over a copy of the parameter; false, and nothing started, for another
    // kind of parameter or an invalid one.
    virtual bool StartWithParameter(OvTaskParameter* parameter);

    // The object the surfaces go under; the new folder's id once one was made.
    qint64 m_nParentID = 0;

signals:
    // A surface read, already moved to the GUI thread; delivered there.
    void sigSurfaceRead(OvObject* surface);

protected:
    void run() override;

private slots:
    // Runs in the GUI thread: the parent is looked up (or the folder made) there.
    void slotHandOverSurface(OvObject* surface);

private:
    OvTaskIrreSurfaceLoaderParam m_param;
    bool m_bHasParam = false;
};
