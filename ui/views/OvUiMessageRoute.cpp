#include "OvUiMessageRoute.h"

#include "OvViewsManager.h"

OvUiMessageRoute::OvUiMessageRoute() = default;

OvUiMessageRoute::~OvUiMessageRoute()
{
    m_pViewsManager.reset();
}

void OvUiMessageRoute::UpdateAllView(void* sender, EUpdateMessage code, void* data)
{
    if (OvViewsManager* views = GetViewsManager())
        views->UpdateAllView(sender, code, data);
    OvDataMsgRoute::UpdateAllView(sender, code, data);
    if (IsModifyingMessage(code))
        ::SetModifiedFlag(true);
}

OvUiMessageRoute* GetUiMessageRoute()
{
    return dynamic_cast<OvUiMessageRoute*>(GetMessageRoute());
}

OvViewsManager* GetViewsManager()
{
    OvUiMessageRoute* route = GetUiMessageRoute();
    return route ? route->GetViewsManager() : nullptr;
}
