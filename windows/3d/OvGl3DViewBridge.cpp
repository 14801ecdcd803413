/*
 * Ties a 3D window's bridge to its viewer: the base asks CreateViewer for the widget, and the
 * typed getter hands the same widget back. The constructor with a parent first sets up the window
 * id through the other one.
 */
#include "OvGl3DViewBridge.h"

#include "OvGl3DSceneViewer.h"

OV_IMPLEMENT_RUNTIME(OvGl3DViewBridge, OvGlViewsBridge, sizeof(OvGl3DViewBridge))

OvGl3DViewBridge::OvGl3DViewBridge() = default;

OvGl3DViewBridge::OvGl3DViewBridge(qint64 windowId) : OvGlSceneViewBridge(e3DView, windowId)
{
}

OvGl3DViewBridge::OvGl3DViewBridge(QWidget* parent, qint64 windowId) : OvGl3DViewBridge(windowId)
{
    SetParentWidget(parent);
}

OvGl3DViewBridge::~OvGl3DViewBridge() = default;

OvGlSceneViewer* OvGl3DViewBridge::CreateViewer(QWidget* parent)
{
    return new OvGl3DSceneViewer(parent, this);
}

OvGl3DSceneViewer* OvGl3DViewBridge::GetGl3DSceneViewer() const
{
    // The unchecked cast holds because CreateViewer makes no other type; a null viewer stays null.
    return static_cast<OvGl3DSceneViewer*>(GetViewer());
}
