#pragma once

#include "OvGlSceneViewBridge.h"

class OvGlSectionSceneViewer;

// The one view of a section window (bridge type 1003): it makes the section viewer in
// the widget it is given and passes the node changes on to it.
class OvGlSectionViewBridge : public OvGlSceneViewBridge
{
    OV_DECLARE_RUNTIME(OvGlSectionViewBridge)

public:
    OvGlSectionViewBridge();
    explicit OvGlSectionViewBridge(qint64 windowId);
    OvGlSectionViewBridge(QWidget* parent, qint64 windowId);
    ~OvGlSectionViewBridge() override;

    OvGlSectionSceneViewer* GetGlSectionSceneViewer() const;

protected:
    OvGlSceneViewer* CreateViewer(QWidget* parent) override;
};
