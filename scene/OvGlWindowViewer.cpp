#include "OvGlWindowViewer.h"

#include "OvGlDigitizerMgr.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlViewToolsFrame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <GL/gl.h>

const OvGlWindowViewer* OvGlWindowViewer::s_pDrawing = nullptr;

OvGlWindowViewer::OvGlWindowViewer(QWidget* parent, OvViewsBridge* bridge, bool widgetMouseFirst)
    : OvGlSceneViewer(parent, bridge), m_pDigitizerMgr(std::make_unique<OvGlDigitizerMgr>()),
      m_bWidgetMouseFirst(widgetMouseFirst)
{
}

OvGlWindowViewer::~OvGlWindowViewer()
{
    // The subclass has freed its scene already; the digitizers and the frame go after it.
    makeCurrent();
    m_pDigitizerMgr.reset();
    m_pToolsFrame.reset();
}

void OvGlWindowViewer::StartDigitizers(OvGlDigitizerCreator* creator)
{
    m_pDigitizerMgr->SetDigitizerCreator(creator);
    m_pDigitizerMgr->SetDigitizer(quint64(2), true);
    setMouseTracking(true);
}

void OvGlWindowViewer::SetObjectVisible(OvObjNode* node, bool visible)
{
    inOwnContext([&] { m_pSceneObjectsMgr->SetObjectVisible(node, visible); });
}

void OvGlWindowViewer::UpdateProperties(OvObjNode* node)
{
    inOwnContext([&] { m_pSceneObjectsMgr->UpdateProperties(node); });
}

void OvGlWindowViewer::UpdateDataInfo(OvObjNode* node)
{
    inOwnContext([&] { m_pSceneObjectsMgr->UpdateDataInfo(node); });
}

void OvGlWindowViewer::UpdateViewInfo(OvObjNode* node)
{
    inOwnContext([&] { m_pSceneObjectsMgr->UpdateViewInfo(node); });
}

void OvGlWindowViewer::inOwnContext(const std::function<void()>& change)
{
    const QGLContext* before = QGLContext::currentContext();
    makeCurrent();
    change();
    if (before && before != context())
        const_cast<QGLContext*>(before)->makeCurrent();
}

void OvGlWindowViewer::initializeGL()
{
    m_pSceneObjectsMgr->Init(this);
    m_pToolsFrame = std::make_unique<OvGlViewToolsFrame>(rect());
    InsertTools(*m_pToolsFrame);
}

void OvGlWindowViewer::resizeGL(int width, int height)
{
    OvGlSceneViewer::resizeGL(width, height);
    m_pSceneObjectsMgr->Resize(width, height);
    if (m_pToolsFrame)
        m_pToolsFrame->ResizeView(rect());
}

void OvGlWindowViewer::paintEvent(QPaintEvent*)
{
    if (!m_pSceneObjectsMgr)
        return;
    // One frame at a time over all views: a view asked to paint while a frame is being drawn
    // (a builder may trigger a repaint) paints once that frame is done. Painting now would
    // make its own context current under the frame, whose rest would then go to this view.
    if (s_pDrawing) {
        QTimer::singleShot(0, this, [this] { update(); });
        return;
    }
    s_pDrawing = this;
    makeCurrent();
    beginFrame();
    m_pSceneObjectsMgr->Render();
    // Waited for before the next frame or piece: a renderer that queues frames (Mesa's
    // software one) keeps each queued frame's copy of the arrays it draws, some hundred
    // megabytes for a large grid, as long as frames keep coming.
    glFinish();
    // The window shows its last whole frame until this one's last piece is drawn.
    if (endFrame()) {
        // Qt's paint engine switches depth testing, multisampling and more off and leaves
        // them so: the overlay paints inside a saved GL state, and the next frame starts
        // from the state the view set up. The painter would swap the buffers at its end:
        // showFrame keeps a copy of the frame before it swaps them.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        const bool swaps = autoBufferSwap();
        setAutoBufferSwap(false);
        QPainter painter(this);
        PaintOverlay(painter);
        painter.end();
        setAutoBufferSwap(swaps);
        makeCurrent();
        glPopClientAttrib();
        glPopAttrib();
        showFrame();
    }
    s_pDrawing = nullptr;
}

void OvGlWindowViewer::PaintOverlay(QPainter& painter)
{
    if (m_pToolsFrame)
        m_pToolsFrame->Draw(&painter);
}

bool OvGlWindowViewer::isFrameEvent(const QMouseEvent* event)
{
    return m_pToolsFrame && m_pToolsFrame->HitTest(event->localPos().x(), event->localPos().y()) &&
           !m_pDigitizerMgr->IsViewFocusTrack();
}

void OvGlWindowViewer::mousePressEvent(QMouseEvent* event)
{
    if (m_bWidgetMouseFirst)
        QWidget::mousePressEvent(event);
    if (!isFrameEvent(event)) {
        m_pDigitizerMgr->mousePressEvent(m_pBridge, event);
        return;
    }
    m_pToolsFrame->mousePressEvent(m_pBridge, event);
    update();
}

void OvGlWindowViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bWidgetMouseFirst)
        QWidget::mouseReleaseEvent(event);
    if (isFrameEvent(event))
        m_pToolsFrame->mouseReleaseEvent(m_pBridge, event);
    else
        m_pDigitizerMgr->mouseReleaseEvent(m_pBridge, event);
}

void OvGlWindowViewer::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_bWidgetMouseFirst)
        QWidget::mouseDoubleClickEvent(event);
    if (isFrameEvent(event))
        m_pToolsFrame->mouseDoubleClickEvent(m_pBridge, event);
    else
        m_pDigitizerMgr->mouseDoubleClickEvent(m_pBridge, event);
}

void OvGlWindowViewer::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bWidgetMouseFirst)
        QWidget::mouseMoveEvent(event);
    if (isFrameEvent(event))
        m_pToolsFrame->mouseMoveEvent(m_pBridge, event);
    else
        m_pDigitizerMgr->mouseMoveEvent(m_pBridge, event);
}

void OvGlWindowViewer::wheelEvent(QWheelEvent* event)
{
    QWidget::wheelEvent(event);
    m_pDigitizerMgr->wheelEvent(m_pBridge, event);
}

void OvGlWindowViewer::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    m_pDigitizerMgr->keyPressEvent(m_pBridge, event);
}

void OvGlWindowViewer::keyReleaseEvent(QKeyEvent* event)
{
    QWidget::keyReleaseEvent(event);
    m_pDigitizerMgr->keyReleaseEvent(m_pBridge, event);
}

void OvGlWindowViewer::resizeEvent(QResizeEvent* event)
{
    QGLWidget::resizeEvent(event);
    m_pDigitizerMgr->resizeEvent(m_pBridge, event);
}

void OvGlWindowViewer::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    m_pDigitizerMgr->closeEvent(m_pBridge, event);
}
