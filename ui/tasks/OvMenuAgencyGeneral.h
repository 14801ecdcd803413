#pragma once

#include "OvMenuAgencyBase.h"

// The framework's own items: "New Folder" on folders and on the empty area of a tree.
class OvMenuAgencyGeneral : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvMenuAgencyGeneral)

public:
    OvMenuAgencyGeneral();
    ~OvMenuAgencyGeneral() override;

    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override;

public slots:
    virtual void slotNewFolder();
    virtual void SlotProperties();
};
