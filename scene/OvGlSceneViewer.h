#pragma once

#include <QGLWidget>
#include <QPointer>

#include <memory>

class OvGlSceneObjectsMgr;
class OvObjNode;
class OvViewsBridge;
class QOpenGLContext;
class QOpenGLFramebufferObject;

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
    // from the event loop. endFrame is true once the frame is whole, to be shown with
    // showFrame, which keeps a copy of it and swaps it to the screen.
    // A view just exposed (brought to the front, shown, resized) shows on the screen what
    // was there before, such as another window's picture: beginFrame then first shows the
    // copy of the view's last whole frame, or its background when it has none of the
    // view's size, and the frame starts anew. While buffer swaps are off nothing is shown.
    // A widget the view lies in raised inside its window (a tab brought to the front) has
    // its parts painted and put on the screen before the view's window is exposed: the view
    // shows that copy just before they are, so that a page around the view (a plot window's)
    // never shows another window's picture inside it.
    void beginFrame();
    bool endFrame();
    void showFrame();
    // Notes the updates asked for from outside: they start the frame again.
    bool event(QEvent* event) override;
    // Notes the exposures of the view's native window and the raises of the widgets it
    // lies in.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Subclasses call it first: it notes the size of the buffers to come.
    void resizeGL(int width, int height) override;

    OvViewsBridge* m_pBridge;
    OvGlSceneObjectsMgr* m_pSceneObjectsMgr = nullptr;

private:
    void drawNextPiece();
    // Copies the frame in the back buffer, whole, before it is swapped.
    void keepShownFrame();
    // Puts the copy of the last whole frame, or the background, on the screen.
    void showStandIn();
    // The same, out of a paint event, once the view has buffers.
    void showStandInNow();
    // Draws the texture over the whole view as it is, pixel for pixel.
    void drawTexture(unsigned int texture);

    qint64 m_nBridgeID = 0;
    bool m_bFreshFrame = true;
    bool m_bGoingOn = false;
    bool m_bPieceAsked = false;
    // The screen may not show this view's picture: nothing shown yet, or exposed since.
    bool m_bUncovered = true;
    // A widget the view lies in was raised inside its window, which has not been painted
    // since.
    bool m_bRaised = false;
    // The driver takes a new size of the window at a buffer swap only; false from a
    // resize to the next swap.
    bool m_bSizeTakenUp = true;
    QSize m_bufferSize;
    // The last whole frame shown, in a texture of the context it was made in (none
    // without frame buffer blits).
    std::unique_ptr<QOpenGLFramebufferObject> m_pShown;
    QPointer<QOpenGLContext> m_pShownContext;
};
