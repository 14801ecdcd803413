#pragma once

#include <QGLWidget>

class OvGlSceneObjectsMgr;
class OvObjNode;
class OvViewsBridge;

// The GL widget base of the 3D, face and section views. The subclasses own the scene
// and the digitizer manager and forward the node hooks to their scene.
class OvGlSceneViewer : public QGLWidget
{
    Q_OBJECT

public:
    OvGlSceneViewer(QWidget* parent, OvViewsBridge* bridge);
    ~OvGlSceneViewer() override;

    virtual void SetBridgeID(qint64 id);
    virtual qint64 GetBridgeID() const;
    virtual void SetObjectVisible(OvObjNode* node, bool visible);
    virtual void UpdateProperties(OvObjNode* node);
    virtual void UpdateDataInfo(OvObjNode* node);
    virtual void UpdateViewInfo(OvObjNode* node);

    OvGlSceneObjectsMgr* GetSceneObjectsMgr() const { return m_pSceneObjectsMgr; }
    OvViewsBridge* GetViewsBridge() const { return m_pBridge; }

public slots:
    virtual bool HandleHelper();
    QSize sizeHint() const override;

protected:
    // Around a frame drawn for a paint event: at rest, a frame too large to draw at once
    // is drawn in pieces (see OvGlSceneObjectsMgr::BeginFrame), the next piece asked for
    // from the event loop. endFrame is true once the frame is whole, to be shown.
    void beginFrame();
    bool endFrame();
    // Notes the updates asked for from outside: they start the frame again.
    bool event(QEvent* event) override;

    OvViewsBridge* m_pBridge;
    OvGlSceneObjectsMgr* m_pSceneObjectsMgr = nullptr;

private:
    void drawNextPiece();

    qint64 m_nBridgeID = 0;
    bool m_bFreshFrame = true;
    bool m_bGoingOn = false;
    bool m_bPieceAsked = false;
};
