/*
 * Lets a properties edit through to the base manager when a dialog is passed in or the node has an
 * embedded object, and otherwise returns false.
 */
#include "OvDataPropertiesMgr.h"

#include "OvObjNode.h"

OvDataPropertiesMgr::OvDataPropertiesMgr() = default;

OvDataPropertiesMgr::~OvDataPropertiesMgr() = default;

bool OvDataPropertiesMgr::OnEditProperties(OvObjNode* node, qint64 windowId, qint64 bridgeId,
                                           OvConfigProperties* dialog)
{
    if (!dialog && (!node || !node->GetEmbedObject()))
        return false;
    return OvDataPropertiesMgrBase::OnEditProperties(node, windowId, bridgeId, dialog);
}
