#include "OvGl3DSceneViewer.h"

#include "OvGl3DDigitizerCreator.h"
#include "OvGl3DSceneObjectsMgr.h"
#include "OvGl3DViewBridge.h"
#include "OvGlDigitizerMgr.h"
#include "OvGlToolGeneralButtons.h"
#include "OvGlViewToolsFrame.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The buttons of a 3D view, in frame order.
const OvGlToolGeneralButtons::EGeneralType k3DButtons[] = {
    OvGlToolGeneralButtons::eSceneSetting,    OvGlToolGeneralButtons::ePrint,
    OvGlToolGeneralButtons::eViewAll,         OvGlToolGeneralButtons::eHome,
    OvGlToolGeneralButtons::eSetHome,         OvGlToolGeneralButtons::eZoomIn,
    OvGlToolGeneralButtons::eZoomOut,         OvGlToolGeneralButtons::eCameraOrtho,
    OvGlToolGeneralButtons::eCameraPerspective, OvGlToolGeneralButtons::eZScaleUp,
    OvGlToolGeneralButtons::eZScaleDown,      OvGlToolGeneralButtons::eZScaleOriginal,
    OvGlToolGeneralButtons::eViewFromLeft,    OvGlToolGeneralButtons::eViewFromTop,
    OvGlToolGeneralButtons::eViewFromRight,   OvGlToolGeneralButtons::eViewFromBottom,
    OvGlToolGeneralButtons::eViewFromFront,   OvGlToolGeneralButtons::eViewFromBack,
    OvGlToolGeneralButtons::eMoveLeft,        OvGlToolGeneralButtons::eMoveUp,
    OvGlToolGeneralButtons::eMoveRight,       OvGlToolGeneralButtons::eMoveDown,
    OvGlToolGeneralButtons::eShowAxes,        OvGlToolGeneralButtons::eShowBoundary,
};

} // namespace

OvGl3DSceneViewer::OvGl3DSceneViewer(QWidget* parent, OvGl3DViewBridge* bridge)
    : OvGlSceneViewer(parent, bridge), m_pDigitizerMgr(std::make_unique<OvGlDigitizerMgr>()),
      m_pScene(std::make_unique<OvGl3DSceneObjectsMgr>())
{
    m_pSceneObjectsMgr = m_pScene.get();
    if (bridge)
        m_pScene->SetWindowBridgeID(bridge->GetMdiWindowID(), bridge->GetBridgeID());
    m_pDigitizerMgr->SetDigitizerCreator(new OvGl3DDigitizerCreator);
    m_pDigitizerMgr->SetDigitizer(quint64(2), true);
    setMouseTracking(true);
}

OvGl3DSceneViewer::~OvGl3DSceneViewer()
{
    // The builders free their display lists in this view's context.
    makeCurrent();
    m_pSceneObjectsMgr = nullptr;
    m_pScene.reset();
    m_pDigitizerMgr.reset();
    m_pToolsFrame.reset();
}

void OvGl3DSceneViewer::SetObjectVisible(OvObjNode* node, bool visible)
{
    makeCurrent();
    m_pScene->SetObjectVisible(node, visible);
}

void OvGl3DSceneViewer::UpdateProperties(OvObjNode* node)
{
    makeCurrent();
    m_pScene->UpdateProperties(node);
}

void OvGl3DSceneViewer::UpdateDataInfo(OvObjNode* node)
{
    makeCurrent();
    m_pScene->UpdateDataInfo(node);
}

void OvGl3DSceneViewer::UpdateViewInfo(OvObjNode* node)
{
    makeCurrent();
    m_pScene->UpdateViewInfo(node);
}

void OvGl3DSceneViewer::initializeGL()
{
    m_pScene->Init(this);
    m_pToolsFrame = std::make_unique<OvGlViewToolsFrame>(rect());
    for (OvGlToolGeneralButtons::EGeneralType type : k3DButtons)
        m_pToolsFrame->InsertTool(new OvGlToolGeneralButtons(type), -1);
}

void OvGl3DSceneViewer::resizeGL(int width, int height)
{
    m_pScene->Resize(width, height);
    if (m_pToolsFrame)
        m_pToolsFrame->ResizeView(rect());
}

void OvGl3DSceneViewer::paintEvent(QPaintEvent*)
{
    if (!m_pSceneObjectsMgr)
        return;
    makeCurrent();
    m_pSceneObjectsMgr->Render();
    QPainter painter(this);
    if (m_pToolsFrame)
        m_pToolsFrame->Draw(&painter);
    painter.end();
}

bool OvGl3DSceneViewer::isFrameEvent(const QMouseEvent* event)
{
    return m_pToolsFrame && m_pToolsFrame->HitTest(event->localPos().x(), event->localPos().y()) &&
           !m_pDigitizerMgr->IsViewFocusTrack();
}

void OvGl3DSceneViewer::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (!isFrameEvent(event)) {
        m_pDigitizerMgr->mousePressEvent(m_pBridge, event);
        return;
    }
    m_pToolsFrame->mousePressEvent(m_pBridge, event);
    update();
}

void OvGl3DSceneViewer::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (isFrameEvent(event))
        m_pToolsFrame->mouseReleaseEvent(m_pBridge, event);
    else
        m_pDigitizerMgr->mouseReleaseEvent(m_pBridge, event);
}

void OvGl3DSceneViewer::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (isFrameEvent(event))
        m_pToolsFrame->mouseDoubleClickEvent(m_pBridge, event);
    else
        m_pDigitizerMgr->mouseDoubleClickEvent(m_pBridge, event);
}

void OvGl3DSceneViewer::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (isFrameEvent(event))
        m_pToolsFrame->mouseMoveEvent(m_pBridge, event);
    else
        m_pDigitizerMgr->mouseMoveEvent(m_pBridge, event);
}

void OvGl3DSceneViewer::contextMenuEvent(QContextMenuEvent*)
{
}

void OvGl3DSceneViewer::wheelEvent(QWheelEvent* event)
{
    QWidget::wheelEvent(event);
    m_pDigitizerMgr->wheelEvent(m_pBridge, event);
}

void OvGl3DSceneViewer::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    m_pDigitizerMgr->keyPressEvent(m_pBridge, event);
}

void OvGl3DSceneViewer::keyReleaseEvent(QKeyEvent* event)
{
    QWidget::keyReleaseEvent(event);
    m_pDigitizerMgr->keyReleaseEvent(m_pBridge, event);
}

void OvGl3DSceneViewer::resizeEvent(QResizeEvent* event)
{
    QGLWidget::resizeEvent(event);
    m_pDigitizerMgr->resizeEvent(m_pBridge, event);
}

void OvGl3DSceneViewer::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    m_pDigitizerMgr->closeEvent(m_pBridge, event);
}
