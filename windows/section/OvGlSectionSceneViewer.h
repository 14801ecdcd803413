#pragma once

#include "OvGlSceneViewer.h"

#include <memory>

class OvGlSectionSceneObjectsMgr;
class OvGlSectionViewBridge;
class OvGlDigitizerMgr;
class OvGlViewToolsFrame;

// The GL widget of a section view. It owns the section scene, the digitizers that turn
// mouse input into zooms, pans and picks, and the tools frame painted over the scene;
// mouse events over the frame go to the frame unless a drag begun in the scene goes on.
// Mouse events stay with the view: they do not travel on to the window around it.
class OvGlSectionSceneViewer : public OvGlSceneViewer
{
    Q_OBJECT

public:
    OvGlSectionSceneViewer(QWidget* parent, OvGlSectionViewBridge* bridge);
    ~OvGlSectionSceneViewer() override;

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
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Whether the event belongs to the tools frame rather than to the digitizers.
    bool isFrameEvent(const QMouseEvent* event);

    std::unique_ptr<OvGlDigitizerMgr> m_pDigitizerMgr;
    std::unique_ptr<OvGlSectionSceneObjectsMgr> m_pScene;
    std::unique_ptr<OvGlViewToolsFrame> m_pToolsFrame;
};
