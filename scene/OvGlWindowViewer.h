#pragma once

#include "OvGlSceneViewer.h"

#include <functional>
#include <memory>

class OvGlDigitizerCreator;
class OvGlDigitizerMgr;
class OvGlViewToolsFrame;
class QPainter;

// The GL widget shared by the 3D, face and section views. It owns the digitizers that
// turn mouse input into camera moves and picks and the tools frame painted over the
// scene; mouse events over the frame go to the frame unless a drag begun in the scene
// goes on. A subclass owns its scene, points m_pSceneObjectsMgr at it and names its
// digitizers and buttons.
class OvGlWindowViewer : public OvGlSceneViewer
{
    Q_OBJECT

public:
    ~OvGlWindowViewer() override;

    OvGlDigitizerMgr* GetGlDigitizerMgr() const { return m_pDigitizerMgr.get(); }
    // Null until the GL state has been set up.
    OvGlViewToolsFrame* GetToolsFrame() const { return m_pToolsFrame.get(); }

    void SetObjectVisible(OvObjNode* node, bool visible) override;
    void UpdateProperties(OvObjNode* node) override;
    void UpdateDataInfo(OvObjNode* node) override;
    void UpdateViewInfo(OvObjNode* node) override;

protected:
    // widgetMouseFirst: QWidget's own handlers see each mouse event before the frame or
    // the digitizers (the event is marked ignored and a double click also comes as a press).
    OvGlWindowViewer(QWidget* parent, OvViewsBridge* bridge, bool widgetMouseFirst);

    // Takes the creator, starts the default digitizer and tracks the mouse; called once
    // the scene is in place.
    void StartDigitizers(OvGlDigitizerCreator* creator);
    // Fills the tools frame with the view's buttons when the GL state is set up.
    virtual void InsertTools(OvGlViewToolsFrame& frame) = 0;
    // What is painted over the rendered scene; here the tools frame.
    virtual void PaintOverlay(QPainter& painter);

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
    // Runs a change of the scene in this view's context, then makes current again the
    // context that was: a change may reach the view while another view draws a frame.
    void inOwnContext(const std::function<void()>& change);
    // Whether the event belongs to the tools frame rather than to the digitizers.
    bool isFrameEvent(const QMouseEvent* event);

    // The view whose frame is being drawn, if any.
    static const OvGlWindowViewer* s_pDrawing;

    std::unique_ptr<OvGlDigitizerMgr> m_pDigitizerMgr;
    std::unique_ptr<OvGlViewToolsFrame> m_pToolsFrame;
    const bool m_bWidgetMouseFirst;
};
