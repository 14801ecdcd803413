#pragma once

#include "OvMenuAgencyBase.h"

// The slice plug-in's context-menu item: converting a surface to a regular slice.
class OvMenuAgencySliceBase : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvMenuAgencySliceBase)

public:
    OvMenuAgencySliceBase();
    ~OvMenuAgencySliceBase() override;

    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override;

public slots:
    // Shows the surface and the slice's name; on OK the slice is filed under the surface.
    virtual void slotConvertToRegularSlice();
};
