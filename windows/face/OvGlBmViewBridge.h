#pragma once

#include "OvGlViewsBridge.h"

#include <QPointer>

class OvGlFaceViewer;

// The one view of a face window (bridge type 1002): it makes the face viewer in the
// widget it is given and passes the node changes on to it.
class OvGlBmViewBridge : public OvGlViewsBridge
{
    OV_DECLARE_RUNTIME(OvGlBmViewBridge)

public:
    OvGlBmViewBridge();
    explicit OvGlBmViewBridge(qint64 windowId);
    OvGlBmViewBridge(QWidget* parent, qint64 windowId);
    ~OvGlBmViewBridge() override;

    bool Serialize(OrveArchive& ar) override;
    // Replaces the viewer by a new one in the widget; null leaves the bridge without a viewer.
    void SetParentWidget(QWidget* parent) override;
    QWidget* GetViewWidget() override;
    void SetObjectVisible(OvObjNode* node, bool visible) override;
    void UpdateProperties(OvObjNode* node) override;
    void UpdateDataInfo(OvObjNode* node) override;
    void UpdateViewInfo(OvObjNode* node) override;
    OvGlSceneObjectsMgr* GetGlSceneObjectsMgr() override;

    OvGlFaceViewer* GetGlBmSceneViewer() const;

private:
    // A child of the parent widget; it may go with that widget first.
    QPointer<OvGlFaceViewer> m_pViewer;
};
