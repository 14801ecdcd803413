#pragma once

#include "OvMenuAgencyBase.h"

// The contour commands of the data tree: "New &Contour" on surfaces, texture surfaces
// and irregular surfaces, "New &Contour1" on triangle meshes. Each opens a new trace task.
class OvMenuAgencyContour : public OvMenuAgencyBase
{
    Q_OBJECT
    OV_DECLARE_RUNTIME(OvMenuAgencyContour)

public:
    OvMenuAgencyContour();
    ~OvMenuAgencyContour() override;

    void AppendPopupMenu(OvObjNode* node, QMenu* menu) override;

protected slots:
    virtual void slotNewContour();
    virtual void slotNewContour1();
    virtual void slotNewContour2();
};
