#pragma once

#include <QString>

#include <memory>

class OvThreadsManager;

// The codes carried by UpdateAllView; codes 3 to 14 mark the project modified.
enum EUpdateMessage {
    eNewProject = 0,
    eReserved1 = 1,
    eUnloadProject = 2,
    eReserved3 = 3,
    eRemoveDataObject = 4,
    eObjectDataChanged = 5,
    eViewInfoChanged = 6,
    eShowObject = 7,
    eHideObject = 8,
    ePropertiesChanged = 9,
    eWindowCreated = 10,
    eWindowErased = 11,
    eActiveViewChanged = 12,
    eReserved13 = 13,
    eReserved14 = 14
};

// The one change-notification path of the application. Layers above this root
// (data, UI, application) act on the notices in turn.
class OvMessageRoute
{
public:
    OvMessageRoute();
    virtual ~OvMessageRoute();

    // A route owns its threads manager alone.
    OvMessageRoute(const OvMessageRoute&) = delete;
    OvMessageRoute& operator=(const OvMessageRoute&) = delete;

    virtual void UpdateAllView(void* sender, EUpdateMessage message, void* data);
    virtual OvThreadsManager* GetThreadsManager() = 0;

    static bool IsModifyingMessage(EUpdateMessage message) { return message >= 3 && message <= 14; }

    // In the GUI thread: the task name's results were dropped because the project it was started in
    // closed. The application's route tells the user; the plain route has no one to tell.
    virtual void TellTaskDropped(const QString& name);

protected:
    // Creates the threads manager on the first request; the route owns it.
    OvThreadsManager* threadsManager();

    std::unique_ptr<OvThreadsManager> m_pThreadsManager;
};

OvMessageRoute* GetMessageRoute();
OvThreadsManager* GetThreadsManager();
