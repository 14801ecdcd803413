#pragma once

#include "OvGlSceneViewBridge.h"

class OvGl3DSceneViewer;

// The one view of a 3D window (bridge type 1001): it makes the 3D viewer in the widget
// it is given and passes the node changes on to it. A bridge made without a widget
// (the plot window's) has no viewer and ignores them.
class OvGl3DViewBridge : public OvGlSceneViewBridge
{
    OV_DECLARE_RUNTIME(OvGl3DViewBridge)

public:
    OvGl3DViewBridge();
    explicit OvGl3DViewBridge(qint64 windowId);
    OvGl3DViewBridge(QWidget* parent, qint64 windowId);
    ~OvGl3DViewBridge() override;

    OvGl3DSceneViewer* GetGl3DSceneViewer() const;

protected:
    OvGlSceneViewer* CreateViewer(QWidget* parent) override;
};
