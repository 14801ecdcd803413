#pragma once

#include "OvThread.h"

#include "OvDataObject.h"

#include <QMetaType>

Q_DECLARE_METATYPE(OvObject*)
Q_DECLARE_METATYPE(OvDataObject*)

// The base of every worker thread of the plug-ins. run() works in the worker thread
// and only emits; the connections made here deliver (queued) in the GUI thread, where
// new objects become data-tree items and project entries, and only into the project the
// run was started in: once that project is closed, what the run made is dropped. The
// object deletes itself when its run has finished.
class OvDataLoadThread : public OvThread
{
    Q_OBJECT

public:
    explicit OvDataLoadThread(QObject* parent = nullptr);
    ~OvDataLoadThread() override;

signals:
    void sigRunTaskSuccess();
    void sigRunTaskFail();
    void sigCreatedObject(OvObject* pObj);
    // Objects that belong together, delivered in one step: all of them reach the project or none.
    void sigCreatedObjects(const QList<OvObject*>& objects);
    void sigSubCreatedObject(OvObject* pObj, OvObject* pParentObj);
    void sigUpdateObjectData(OvDataObject* pObj);

protected slots:
    virtual void slotUpdateObjectData(OvDataObject* pObj);

protected:
    // In the GUI thread: true while the project the run was started in is open.
    bool IsProjectOpen() const;
    // In the GUI thread: deletes what the run made for a project that has closed, leaving the
    // project open now unmarked, and has the run named to the user once.
    void DropForClosedProject(OvObject* object);
    // Hands a new object to the GUI thread: it is moved there first. A run that was
    // asked to stop hands over nothing; the object is deleted and false returned.
    bool HandOverCreatedObject(OvObject* object);
    bool HandOverSubCreatedObject(OvObject* object, OvObject* parentObject);
    // Hands over objects that make one result (a grid and its grid of deviations): all of them,
    // or, for a run asked to stop, none (they are deleted and false returned).
    bool HandOverCreatedObjects(const QList<OvObject*>& objects);

private:
    bool prepareHandOver(OvObject* object);
    static void moveToGui(OvObject* object);
    // In the GUI thread: the object goes to the views manager while the project the run was
    // started in is open; otherwise it is deleted.
    void deliver(OvObject* object, OvObject* parentObject, bool sub);

    // The session of the project open when the run was made; 0 without one.
    quint64 m_nProjectSession = 0;
};
