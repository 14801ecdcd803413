#pragma once

#include "OvMessageRoute.h"
#include "OvObject.h"

#include <QPointer>
#include <QWidget>

class OvObjNode;
class OvWindowBase;

// One view inside a data window: it ties the view to its window and passes the
// change messages on to its scene. View types: 1001 3D, 1002 face, 1003 section.
class OvViewsBridge : public OvObject
{
    OV_DECLARE_RUNTIME(OvViewsBridge)

public:
    enum EBridgeType : qint64 { e3DView = 1001, eFaceView = 1002, eSectionView = 1003 };

    OvViewsBridge();
    OvViewsBridge(qint64 bridgeType, qint64 windowId);
    ~OvViewsBridge() override;
    // Copies the type and both ids only.
    OvViewsBridge& operator=(const OvViewsBridge& other);

    bool Serialize(OrveArchive& ar) override;

    qint64 GetBridgeType() const { return m_nBridgeType; }
    qint64 GetBridgeID() const { return m_nBridgeID; }
    void SetBridgeID(qint64 id) { m_nBridgeID = id; }
    qint64 GetMdiWindowID() const { return m_nWindowID; }
    OvWindowBase* GetMdiWindow() const;

    // Replacing the widget deletes the previous one; the last one is left to its owner.
    virtual void SetParentWidget(QWidget* widget);
    virtual QWidget* GetViewWidget();
    virtual void UpdateView(void* sender, EUpdateMessage code, void* data);
    // Shows and hides the nodes as the data tree's check states for this view say.
    virtual void SimulateClick();
    virtual void SetObjectVisible(OvObjNode* node, bool visible);
    virtual void UpdateProperties(OvObjNode* node);
    virtual void UpdateDataInfo(OvObjNode* node);
    virtual void UpdateViewInfo(OvObjNode* node);

protected:
    virtual bool isUpdateMe();
    QWidget* GetParentWidget() const { return m_pParentWidget; }

private:
    qint64 m_nBridgeType = 0;
    qint64 m_nBridgeID = 0;
    qint64 m_nWindowID = 0;
    QPointer<QWidget> m_pParentWidget;
};
