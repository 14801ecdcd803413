#pragma once

#include "OvMenuAgencyBase.h"

// The lines plug-in's context-menu items: loading a polyline into a folder or at the
// top level of the data tree, and attaching a polyline to a surface.
class OvMenuAgencyLines : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvMenuAgencyLines)

public:
    OvMenuAgencyLines();
    ~OvMenuAgencyLines() override;

    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override;

public slots:
    virtual void slotLoadPolyline();
    virtual void slotAttachPolylineToSurface();
};
