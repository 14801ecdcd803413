/*
 * Carries objects made in a worker thread over to the GUI thread and into the project. A hand-over
 * function, called from the worker, checks for a stop request, moves the object to the GUI thread
 * and emits a signal. The queued connection made in the constructor then runs deliver(), which
 * compares the open project's session with the one recorded at construction. On a match the object
 * goes to the views manager, otherwise it is deleted.
 */
#include "OvDataLoadThread.h"

#include "OvDataObject.h"
#include "OvProject.h"
#include "OvUiMessageRoute.h"
#include "OvViewsManager.h"

#include <QCoreApplication>

OvDataLoadThread::OvDataLoadThread(QObject* parent) : OvThread(parent)
{
    // A queued signal copies its arguments by registered type, so these must be known before the
    // first emission crosses threads.
    qRegisterMetaType<OvObject*>("OvObject*");
    qRegisterMetaType<OvDataObject*>("OvDataObject*");
    qRegisterMetaType<QList<OvObject*>>("QList<OvObject*>");
    if (OvProject* project = GetProject())
        m_nProjectSession = project->GetSession();
    if (GetViewsManager()) {
        // Passing this as the context makes the lambda run in the thread this object lives in, not
        // in the worker that emits.
        connect(this, &OvDataLoadThread::sigCreatedObject, this,
                [this](OvObject* object) { deliver(object, nullptr, false); });
        connect(this, &OvDataLoadThread::sigCreatedObjects, this, [this](const QList<OvObject*>& objects) {
            for (OvObject* object : objects)
                deliver(object, nullptr, false);
        });
        connect(this, &OvDataLoadThread::sigSubCreatedObject, this,
                [this](OvObject* object, OvObject* parentObject) { deliver(object, parentObject, true); });
    }
    connect(this, &OvDataLoadThread::sigUpdateObjectData, this, &OvDataLoadThread::slotUpdateObjectData);
    // Qt 5 has no terminated(): finished() also follows terminate().
    connect(this, &QThread::finished, this, &OvThread::slotDeleteMe);
}

OvDataLoadThread::~OvDataLoadThread() = default;

void OvDataLoadThread::slotUpdateObjectData(OvDataObject* pObj)
{
    if (!pObj)
        return;
    if (OvUiMessageRoute* route = GetUiMessageRoute())
        route->UpdateAllView(this, eObjectDataChanged, pObj);
}

// After false the caller must not touch the object: it was null or has been deleted here.
bool OvDataLoadThread::prepareHandOver(OvObject* object)
{
    if (!object)
        return false;
    if (isInterruptionRequested()) {
        delete object;
        return false;
    }
    moveToGui(object);
    return true;
}

void OvDataLoadThread::moveToGui(OvObject* object)
{
    QThread* gui = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
    // A QObject can only be moved out of the thread it lives in by that thread itself, so an
    // object living elsewhere stays where it is.
    if (gui && object->thread() == QThread::currentThread() && object->thread() != gui)
        object->moveToThread(gui);
}

bool OvDataLoadThread::IsProjectOpen() const
{
    OvProject* project = GetProject();
    // A project being open is not enough: the session tells the one the run was started in from
    // one opened since.
    return GetViewsManager() && project && project->GetSession() == m_nProjectSession;
}

void OvDataLoadThread::DropForClosedProject(OvObject* object)
{
    {
        // The inner block ends this scope right after the deletion, so it covers the destructor
        // but not the message below.
        const OvDataObject::ReadingScope unchanged;
        delete object;
    }
    // A run may have several objects dropped, each passing through here; the flag keeps it to one
    // message.
    if (IsDropTold())
        return;
    SetDropTold();
    if (OvMessageRoute* route = GetMessageRoute())
        route->TellTaskDropped(GetThreadName());
}

void OvDataLoadThread::deliver(OvObject* object, OvObject* parentObject, bool sub)
{
    if (!object)
        return;
    // A result queued before its project was closed never reaches the project opened since,
    // nor marks it changed.
    if (!IsProjectOpen()) {
        DropForClosedProject(object);
        return;
    }
    OvViewsManager* views = GetViewsManager();
    if (sub)
        views->slotAddSubDataObj(object, parentObject);
    else
        views->slotAddDataObj(object);
}

bool OvDataLoadThread::HandOverCreatedObject(OvObject* object)
{
    if (!prepareHandOver(object))
        return false;
    emit sigCreatedObject(object);
    return true;
}

bool OvDataLoadThread::HandOverCreatedObjects(const QList<OvObject*>& objects)
{
    // One look at the request for all of them, one delivery for all of them.
    if (isInterruptionRequested()) {
        qDeleteAll(objects);
        return false;
    }
    for (OvObject* object : objects)
        moveToGui(object);
    // A stop request that arrives after the check above no longer splits the set, since one signal
    // carries the whole list.
    emit sigCreatedObjects(objects);
    return true;
}

bool OvDataLoadThread::HandOverSubCreatedObject(OvObject* object, OvObject* parentObject)
{
    if (!prepareHandOver(object))
        return false;
    emit sigSubCreatedObject(object, parentObject);
    return true;
}
