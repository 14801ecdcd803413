/*
 * UpdateView does nothing here, so only an override reacts to updates.
 */
#include "OvDataPropertiesMgrBase.h"

OvDataPropertiesMgrBase::OvDataPropertiesMgrBase() = default;

OvDataPropertiesMgrBase::~OvDataPropertiesMgrBase() = default;

void OvDataPropertiesMgrBase::UpdateView(void*, EUpdateMessage, void*)
{
}
