/*
 * Reaches the route through the running application object, and supplies a base route whose
 * notices do nothing unless a derived route overrides them.
 */
#include "OvMessageRoute.h"

#include "OvMsgRouteApplication.h"
#include "OvThreadsManager.h"

OvMessageRoute::OvMessageRoute() = default;

OvMessageRoute::~OvMessageRoute() = default;

OvThreadsManager* OvMessageRoute::threadsManager()
{
    if (!m_pThreadsManager)
        m_pThreadsManager = std::make_unique<OvThreadsManager>();
    return m_pThreadsManager.get();
}

void OvMessageRoute::UpdateAllView(void*, EUpdateMessage, void*)
{
}

OvMessageRoute* GetMessageRoute()
{
    // Null before the application exists or when it is of another class; GetThreadsManager then
    // answers null too.
    auto* app = dynamic_cast<OvMsgRouteApplication*>(QCoreApplication::instance());
    return app ? app->GetMsgRoute() : nullptr;
}

OvThreadsManager* GetThreadsManager()
{
    OvMessageRoute* route = GetMessageRoute();
    return route ? route->GetThreadsManager() : nullptr;
}

void OvMessageRoute::TellTaskDropped(const QString&)
{
}
