#pragma once

#include "OvMenuAgencyBase.h"

// The items every node's menu ends with: "&Delete" and "Properties...".
class OvMenuAgencyDefault : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvMenuAgencyDefault)

public:
    OvMenuAgencyDefault();
    ~OvMenuAgencyDefault() override;

    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override;

protected:
    virtual void addDefaultItemMenu(OvObjNode* node, QMenu* menu);

public slots:
    virtual void SlotProperties();
    // These six are empty here; an agency for a data kind that offers them overrides them.
    virtual void slotRename();
    virtual void slotDeleteEmbedNode();
    virtual void slotCopyIDToClipBoard();
    virtual void slotNewFolder();
    virtual void slotImportOnTree();
    virtual void slotCollapseCurItem();
    virtual void slotExpandCurItem();
};
