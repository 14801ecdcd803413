/*
 * Supplies the viewer of a face view: CreateViewer makes it and passes it this bridge, and
 * GetGlBmSceneViewer hands it back under its own type.
 */
#include "OvGlBmViewBridge.h"

#include "OvGlFaceViewer.h"

OV_IMPLEMENT_RUNTIME(OvGlBmViewBridge, OvGlViewsBridge, sizeof(OvGlBmViewBridge))

OvGlBmViewBridge::OvGlBmViewBridge() = default;

OvGlBmViewBridge::OvGlBmViewBridge(qint64 windowId) : OvGlSceneViewBridge(eFaceView, windowId)
{
}

OvGlBmViewBridge::OvGlBmViewBridge(QWidget* parent, qint64 windowId) : OvGlBmViewBridge(windowId)
{
    SetParentWidget(parent);
}

OvGlBmViewBridge::~OvGlBmViewBridge() = default;

OvGlSceneViewer* OvGlBmViewBridge::CreateViewer(QWidget* parent)
{
    return new OvGlFaceViewer(parent, this);
}

OvGlFaceViewer* OvGlBmViewBridge::GetGlBmSceneViewer() const
{
    // The cast is unchecked, so an override of CreateViewer must still return an OvGlFaceViewer.
    return static_cast<OvGlFaceViewer*>(GetViewer());
}
