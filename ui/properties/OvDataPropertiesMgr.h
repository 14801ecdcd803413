#pragma once

#include "OvDataPropertiesMgrBase.h"

// The application's properties manager: a node without a data object has no dialog.
class OvDataPropertiesMgr : public OvDataPropertiesMgrBase
{
public:
    OvDataPropertiesMgr();
    ~OvDataPropertiesMgr() override;

    bool OnEditProperties(OvObjNode* node, qint64 windowId, qint64 bridgeId, OvConfigProperties* dialog) override;
};
