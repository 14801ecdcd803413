#pragma once

#include "OvGlViewsBridge.h"

#include <QPointer>

class OvGlSceneViewer;

// The shared part of the 3D, face and section view bridges: the one GL viewer made in
// the widget the bridge is given, the node changes passed on to it, and the viewer's
// scene stored after the bridge. A bridge made without a widget (the plot window's)
// has no viewer and ignores the changes.
class OvGlSceneViewBridge : public OvGlViewsBridge
{
public:
    ~OvGlSceneViewBridge() override;

    // Written under the version of the window kind's run-time class name.
    bool Serialize(OrveArchive& ar) override;
    // Replaces the viewer by a new one in the widget; null leaves the bridge without a viewer.
    void SetParentWidget(QWidget* parent) override;
    QWidget* GetViewWidget() override;
    void SetObjectVisible(OvObjNode* node, bool visible) override;
    void UpdateProperties(OvObjNode* node) override;
    void UpdateDataInfo(OvObjNode* node) override;
    void UpdateViewInfo(OvObjNode* node) override;
    OvGlSceneObjectsMgr* GetGlSceneObjectsMgr() override;

protected:
    OvGlSceneViewBridge();
    // Gives the bridge a fresh unique id.
    OvGlSceneViewBridge(qint64 bridgeType, qint64 windowId);

    // The window kind's viewer, made in the widget with this bridge.
    virtual OvGlSceneViewer* CreateViewer(QWidget* parent) = 0;
    OvGlSceneViewer* GetViewer() const;

private:
    // A child of the parent widget; it may go with that widget first.
    QPointer<OvGlSceneViewer> m_pViewer;
};
