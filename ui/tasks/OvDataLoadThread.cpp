#include "OvDataLoadThread.h"

#include "OvDataObject.h"
#include "OvUiMessageRoute.h"
#include "OvViewsManager.h"

#include <QCoreApplication>

OvDataLoadThread::OvDataLoadThread(QObject* parent) : OvThread(parent)
{
    qRegisterMetaType<OvObject*>("OvObject*");
    qRegisterMetaType<OvDataObject*>("OvDataObject*");
    if (OvViewsManager* views = GetViewsManager()) {
        connect(this, &OvDataLoadThread::sigCreatedObject, views, &OvViewsManager::slotAddDataObj);
        connect(this, &OvDataLoadThread::sigSubCreatedObject, views, &OvViewsManager::slotAddSubDataObj);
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

bool OvDataLoadThread::prepareHandOver(OvObject* object)
{
    if (!object)
        return false;
    if (isInterruptionRequested()) {
        delete object;
        return false;
    }
    QThread* gui = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
    if (gui && object->thread() == QThread::currentThread() && object->thread() != gui)
        object->moveToThread(gui);
    return true;
}

bool OvDataLoadThread::HandOverCreatedObject(OvObject* object)
{
    if (!prepareHandOver(object))
        return false;
    emit sigCreatedObject(object);
    return true;
}

bool OvDataLoadThread::HandOverSubCreatedObject(OvObject* object, OvObject* parentObject)
{
    if (!prepareHandOver(object))
        return false;
    emit sigSubCreatedObject(object, parentObject);
    return true;
}
