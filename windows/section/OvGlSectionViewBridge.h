#pragma once

#include "OvGlViewsBridge.h"

#include <QPointer>

class OvGlSectionSceneViewer;

// The one view of a section window (bridge type 1003): it makes the section viewer in
// the widget it is given and passes the node changes on to it.
class OvGlSectionViewBridge : public OvGlViewsBridge
{
    OV_DECLARE_RUNTIME(OvGlSectionViewBridge)

public:
    OvGlSectionViewBridge();
    explicit OvGlSectionViewBridge(qint64 windowId);
    OvGlSectionViewBridge(QWidget* parent, qint64 windowId);
    ~OvGlSectionViewBridge() override;

    bool Serialize(OrveArchive& ar) override;
    // Replaces the viewer by a new one in the widget; null leaves the bridge without a viewer.
    void SetParentWidget(QWidget* parent) override;
    QWidget* GetViewWidget() override;
    void SetObjectVisible(OvObjNode* node, bool visible) override;
    void UpdateProperties(OvObjNode* node) override;
    void UpdateDataInfo(OvObjNode* node) override;
    void UpdateViewInfo(OvObjNode* node) override;
    OvGlSceneObjectsMgr* GetGlSceneObjectsMgr() override;

    OvGlSectionSceneViewer* GetGlSectionSceneViewer() const;

private:
    // A child of the parent widget; it may go with that widget first.
    QPointer<OvGlSectionSceneViewer> m_pViewer;
};
