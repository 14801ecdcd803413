#pragma once

#include "OvMessageRoute.h"
#include "OvObject.h"

#include <QList>

class OvConfigProperties;
class OvObjNode;

// The registry of the open properties dialogs, one per node; it follows the
// active view and closes the dialog of a removed object.
class OvDataPropertiesMgrBase : public OvObject
{
public:
    OvDataPropertiesMgrBase();
    // Destroys every open dialog.
    ~OvDataPropertiesMgrBase() override;

    virtual void UpdateView(void* sender, EUpdateMessage code, void* data);
    virtual void ErasePropertiesConfig(OvConfigProperties* dialog);
    // Shows the node's dialog for the view, listing the given one or using the one
    // already listed for the node (the given one is then destroyed).
    virtual bool OnEditProperties(OvObjNode* node, qint64 windowId, qint64 bridgeId, OvConfigProperties* dialog);
    virtual OvConfigProperties* FindConfigProperties(const OvObjNode* node);

    const QList<OvConfigProperties*>& GetConfigProperties() const { return m_dialogs; }

protected:
    QList<OvConfigProperties*> m_dialogs;
};
