#pragma once

#include "OvGlSceneViewBridge.h"

class OvGlFaceViewer;

// The one view of a face window (bridge type 1002): it makes the face viewer in the
// widget it is given and passes the node changes on to it.
class OvGlBmViewBridge : public OvGlSceneViewBridge
{
    OV_DECLARE_RUNTIME(OvGlBmViewBridge)

public:
    OvGlBmViewBridge();
    explicit OvGlBmViewBridge(qint64 windowId);
    OvGlBmViewBridge(QWidget* parent, qint64 windowId);
    ~OvGlBmViewBridge() override;

    OvGlFaceViewer* GetGlBmSceneViewer() const;

protected:
    OvGlSceneViewer* CreateViewer(QWidget* parent) override;
};
