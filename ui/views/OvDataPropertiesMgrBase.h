#pragma once

#include "OvMessageRoute.h"
#include "OvObject.h"

class OvObjNode;

// The registry of the open properties dialogs, one per node; it follows the
// active view and closes the dialog of a removed object.
class OvDataPropertiesMgrBase : public OvObject
{
public:
    OvDataPropertiesMgrBase();
    ~OvDataPropertiesMgrBase() override;

    virtual void UpdateView(void* sender, EUpdateMessage code, void* data);
    // Shows the node's properties dialog for the active view, reusing the one already
    // open for it. The base has no dialogs: false.
    virtual bool EditNodeProperties(OvObjNode* node);
};
