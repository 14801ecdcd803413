/*
 * Ignores every message and opens no dialog, so derived classes override both methods to manage
 * dialogs.
 */
#include "OvDataPropertiesMgrBase.h"

OvDataPropertiesMgrBase::OvDataPropertiesMgrBase() = default;

OvDataPropertiesMgrBase::~OvDataPropertiesMgrBase() = default;

void OvDataPropertiesMgrBase::UpdateView(void*, EUpdateMessage, void*)
{
}

bool OvDataPropertiesMgrBase::EditNodeProperties(OvObjNode*)
{
    return false;
}
