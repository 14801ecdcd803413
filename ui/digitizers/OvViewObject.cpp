/*
 * Keeps focus tracking in one static pointer, so switching it on for one object silently takes it
 * from the previous one.
 */
#include "OvViewObject.h"

OV_IMPLEMENT_RUNTIME(OvViewObject, OvObject, sizeof(OvViewObject))

OvViewObject* OvViewObject::m_pMouseTrackingObject = nullptr;

OvViewObject::OvViewObject() = default;

OvViewObject::~OvViewObject() = default;

void OvViewObject::SetViewFocusTracking(bool on)
{
    m_pMouseTrackingObject = on ? this : nullptr;
}

bool OvViewObject::IsViewFocusTracking() const
{
    return m_pMouseTrackingObject == this;
}
