#pragma once

#include "OvMessageRoute.h"
#include "OvObject.h"

// The registry of the open properties dialogs, one per node; it follows the
// active view and closes the dialog of a removed object.
class OvDataPropertiesMgrBase : public OvObject
{
public:
    OvDataPropertiesMgrBase();
    ~OvDataPropertiesMgrBase() override;

    virtual void UpdateView(void* sender, EUpdateMessage code, void* data);
};
