#pragma once

#include "OvDataMsgRoute.h"

#include <memory>

class OvViewsManager;

// The UI layer of the message route: a change reaches the views first, then the
// data side, and data-changing codes mark the project modified.
class OvUiMessageRoute : public OvDataMsgRoute
{
public:
    OvUiMessageRoute();
    ~OvUiMessageRoute() override;

    void UpdateAllView(void* sender, EUpdateMessage code, void* data) override;
    virtual OvViewsManager* GetViewsManager() = 0;

protected:
    // Deleted before the data layer (and with it the project) goes.
    std::unique_ptr<OvViewsManager> m_pViewsManager;
};

OvUiMessageRoute* GetUiMessageRoute();
OvViewsManager* GetViewsManager();
