#pragma once

#include "OvGlSceneViewer.h"

#include <memory>

class OvGl3DSceneObjectsMgr;
class OvGl3DViewBridge;
class OvGlDigitizerMgr;
class OvGlViewToolsFrame;

// The GL widget of a 3D view. It owns the 3D scene, the digitizers that turn mouse
// input into camera moves and picks, and the tools frame painted over the scene;
// mouse events over the frame go to the frame unless a drag begun in the scene goes on.
class OvGl3DSceneViewer : public OvGlSceneViewer
{
    Q_OBJECT

public:
    OvGl3DSceneViewer(QWidget* parent, OvGl3DViewBridge* bridge);
    ~OvGl3DSceneViewer() override;

    OvGlDigitizerMgr* GetGlDigitizerMgr() const { return m_pDigitizerMgr.get(); }
    // Null until the GL state has been set up.
    OvGlViewToolsFrame* GetToolsFrame() const { return m_pToolsFrame.get(); }

    void SetObjectVisible(OvObjNode* node, bool visible) override;
    void UpdateProperties(OvObjNode* node) override;
    void UpdateDataInfo(OvObjNode* node) override;
    void UpdateViewInfo(OvObjNode* node) override;

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Whether the event belongs to the tools frame rather than to the digitizers.
    bool isFrameEvent(const QMouseEvent* event);

    std::unique_ptr<OvGlDigitizerMgr> m_pDigitizerMgr;
    std::unique_ptr<OvGl3DSceneObjectsMgr> m_pScene;
    std::unique_ptr<OvGlViewToolsFrame> m_pToolsFrame;
};
