#pragma once

#include "OvGlViewsBridge.h"

#include <QPointer>

class OvGl3DSceneViewer;

// The one view of a 3D window (bridge type 1001): it makes the 3D viewer in the widget
// it is given and passes the node changes on to it. A bridge made without a widget
// (the plot window's) has no viewer and ignores them.
class OvGl3DViewBridge : public OvGlViewsBridge
{
    OV_DECLARE_RUNTIME(OvGl3DViewBridge)

public:
    OvGl3DViewBridge();
    explicit OvGl3DViewBridge(qint64 windowId);
    OvGl3DViewBridge(QWidget* parent, qint64 windowId);
    ~OvGl3DViewBridge() override;

    bool Serialize(OrveArchive& ar) override;
    // Replaces the viewer by a new one in the widget; null leaves the bridge without a viewer.
    void SetParentWidget(QWidget* parent) override;
    QWidget* GetViewWidget() override;
    void SetObjectVisible(OvObjNode* node, bool visible) override;
    void UpdateProperties(OvObjNode* node) override;
    void UpdateDataInfo(OvObjNode* node) override;
    void UpdateViewInfo(OvObjNode* node) override;
    OvGlSceneObjectsMgr* GetGlSceneObjectsMgr() override;

    OvGl3DSceneViewer* GetGl3DSceneViewer() const;

private:
    // A child of the parent widget; it may go with that widget first.
    QPointer<OvGl3DSceneViewer> m_pViewer;
};
