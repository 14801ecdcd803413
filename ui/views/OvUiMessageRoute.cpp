/*
 * Passes each change to the views and then to the data layer, and does the bookkeeping that needs
 * both. For a removed object it compares the project before and after the dispatch, to decide
 * whether the object's view info file should go too.
 */
#include "OvUiMessageRoute.h"

#include "OvProject.h"
#include "OvViewInfoProxy.h"
#include "OvViewsManager.h"

OvUiMessageRoute::OvUiMessageRoute() = default;

OvUiMessageRoute::~OvUiMessageRoute()
{
    m_pViewsManager.reset();
}

void OvUiMessageRoute::UpdateAllView(void* sender, EUpdateMessage code, void* data)
{
    OvProject* project = GetProject();
    const qint64 removed = code == eRemoveDataObject && data && project ? *static_cast<qint64*>(data) : 0;
    // Asked before the dispatch, because afterwards a removed object looks the same as an id the
    // project never held.
    const bool known = removed != 0 && project->FindDataObj(removed);
    if (OvViewsManager* views = GetViewsManager())
        views->UpdateAllView(sender, code, data);
    OvDataMsgRoute::UpdateAllView(sender, code, data);
    // The view infos of a removed object go with the next save, as the object's own files do.
    if (known && GetProject() == project && !project->FindDataObj(removed))
        project->RegisterToBeDeletedFile(GetViewInfoFileName(removed));
    if (IsModifyingMessage(code))
        ::SetModifiedFlag(true);
}

OvUiMessageRoute* GetUiMessageRoute()
{
    // Null when there is no route or it is not a UI route, so callers must check.
    return dynamic_cast<OvUiMessageRoute*>(GetMessageRoute());
}

OvViewsManager* GetViewsManager()
{
    OvUiMessageRoute* route = GetUiMessageRoute();
    return route ? route->GetViewsManager() : nullptr;
}
