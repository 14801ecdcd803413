#include "OvMessageRoute.h"

#include "OvMsgRouteApplication.h"
#include "OvThreadsManager.h"

OvMessageRoute::~OvMessageRoute()
{
    delete m_pThreadsManager;
}

void OvMessageRoute::UpdateAllView(void*, EUpdateMessage, void*)
{
}

OvMessageRoute* GetMessageRoute()
{
    auto* app = dynamic_cast<OvMsgRouteApplication*>(QCoreApplication::instance());
    return app ? app->GetMsgRoute() : nullptr;
}

OvThreadsManager* GetThreadsManager()
{
    OvMessageRoute* route = GetMessageRoute();
    return route ? route->GetThreadsManager() : nullptr;
}
