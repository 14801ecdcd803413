#pragma once

#include "OvObject.h"

// An object that takes a view's input. One object of the process at a time tracks
// the view focus, so a drag keeps its events wherever the pointer goes.
class OvViewObject : public OvObject
{
    OV_DECLARE_RUNTIME(OvViewObject)

public:
    OvViewObject();
    ~OvViewObject() override;

    // True makes this object the tracker; false leaves no tracker at all.
    void SetViewFocusTracking(bool on);
    bool IsViewFocusTracking() const;

    static OvViewObject* m_pMouseTrackingObject;
};
