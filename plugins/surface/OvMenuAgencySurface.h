#pragma once

#include "OvMenuAgencyBase.h"

// The surface plug-in's context-menu items: loading a surface into a folder or at
// the top level of the data tree.
class OvMenuAgencySurface : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvMenuAgencySurface)

public:
    OvMenuAgencySurface();
    ~OvMenuAgencySurface() override;

    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override;

protected slots:
    virtual void slotLoadAnySurface();
};
