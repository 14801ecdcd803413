#include "OvGlSectionSceneViewer.h"

#include "OvGlSectionDigitizerCreator.h"
#include "OvGlSectionSceneObjectsMgr.h"
#include "OvGlSectionViewBridge.h"
#include "OvGlDigitizerMgr.h"
#include "OvGlToolGeneralButtons.h"
#include "OvGlViewToolsFrame.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The buttons of a section view, in frame order: no view-from presets, no projection
// and no Z scale buttons, but the Y scale ones.
const OvGlToolGeneralButtons::EGeneralType kSectionButtons[] = {
    OvGlToolGeneralButtons::eSceneSetting, OvGlToolGeneralButtons::ePrint,
    OvGlToolGeneralButtons::eViewAll,      OvGlToolGeneralButtons::eViewTarget,
    OvGlToolGeneralButtons::eHome,         OvGlToolGeneralButtons::eSetHome,
    OvGlToolGeneralButtons::eZoomIn,       OvGlToolGeneralButtons::eZoomOut,
    OvGlToolGeneralButtons::eYScaleUp,     OvGlToolGeneralButtons::eYScaleDown,
    OvGlToolGeneralButtons::eYScaleOriginal, OvGlToolGeneralButtons::eMoveLeft,
    OvGlToolGeneralButtons::eMoveUp,       OvGlToolGeneralButtons::eMoveRight,
    OvGlToolGeneralButtons::eMoveDown,     OvGlToolGeneralButtons::eShowAxes,
    OvGlToolGeneralButtons::eShowBoundary,
};

} // namespace

OvGlSectionSceneViewer::OvGlSectionSceneViewer(QWidget* parent, OvGlSectionViewBridge* bridge)
    : OvGlSceneViewer(parent, bridge), m_pDigitizerMgr(std::make_unique<OvGlDigitizerMgr>()),
      m_pScene(std::make_unique<OvGlSectionSceneObjectsMgr>())
{
    m_pSceneObjectsMgr = m_pScene.get();
    if (bridge)
        m_pScene->SetWindowBridgeID(bridge->GetMdiWindowID(), bridge->GetBridgeID());
    m_pDigitizerMgr->SetDigitizerCreator(new OvGlSectionDigitizerCreator);
    m_pDigitizerMgr->SetDigitizer(quint64(2), true);
    setMouseTracking(true);
}

OvGlSectionSceneViewer::~OvGlSectionSceneViewer()
{
    // The builders free their display lists in this view's context.
    makeCurrent();
    m_pSceneObjectsMgr = nullptr;
    m_pScene.reset();
    m_pDigitizerMgr.reset();
    m_pToolsFrame.reset();
}

void OvGlSectionSceneViewer::SetObjectVisible(OvObjNode* node, bool visible)
{
    makeCurrent();
    m_pScene->SetObjectVisible(node, visible);
}

void OvGlSectionSceneViewer::UpdateProperties(OvObjNode* node)
{
    makeCurrent();
    m_pScene->UpdateProperties(node);
}

void OvGlSectionSceneViewer::UpdateDataInfo(OvObjNode* node)
{
    makeCurrent();
    m_pScene->UpdateDataInfo(node);
}

void OvGlSectionSceneViewer::UpdateViewInfo(OvObjNode* node)
{
    makeCurrent();
    m_pScene->UpdateViewInfo(node);
}

void OvGlSectionSceneViewer::initializeGL()
{
    m_pScene->Init(this);
    m_pToolsFrame = std::make_unique<OvGlViewToolsFrame>(rect());
    for (OvGlToolGeneralButtons::EGeneralType type : kSectionButtons)
        m_pToolsFrame->InsertTool(new OvGlToolGeneralButtons(type), -1);
}

void OvGlSectionSceneViewer::resizeGL(int width, int height)
{
    m_pScene->Resize(width, height);
    if (m_pToolsFrame)
        m_pToolsFrame->ResizeView(rect());
}

void OvGlSectionSceneViewer::paintEvent(QPaintEvent*)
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

bool OvGlSectionSceneViewer::isFrameEvent(const QMouseEvent* event)
{
    return m_pToolsFrame && m_pToolsFrame->HitTest(event->localPos().x(), event->localPos().y()) &&
           !m_pDigitizerMgr->IsViewFocusTrack();
}

void OvGlSectionSceneViewer::mousePressEvent(QMouseEvent* event)
{
    if (!isFrameEvent(event)) {
        m_pDigitizerMgr->mousePressEvent(m_pBridge, event);
        return;
    }
    m_pToolsFrame->mousePressEvent(m_pBridge, event);
    update();
}

void OvGlSectionSceneViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (isFrameEvent(event))
        m_pToolsFrame->mouseReleaseEvent(m_pBridge, event);
    else
        m_pDigitizerMgr->mouseReleaseEvent(m_pBridge, event);
}

void OvGlSectionSceneViewer::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (isFrameEvent(event))
        m_pToolsFrame->mouseDoubleClickEvent(m_pBridge, event);
    else
        m_pDigitizerMgr->mouseDoubleClickEvent(m_pBridge, event);
}

void OvGlSectionSceneViewer::mouseMoveEvent(QMouseEvent* event)
{
    if (isFrameEvent(event))
        m_pToolsFrame->mouseMoveEvent(m_pBridge, event);
    else
        m_pDigitizerMgr->mouseMoveEvent(m_pBridge, event);
}

void OvGlSectionSceneViewer::wheelEvent(QWheelEvent* event)
{
    QWidget::wheelEvent(event);
    m_pDigitizerMgr->wheelEvent(m_pBridge, event);
}

void OvGlSectionSceneViewer::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    m_pDigitizerMgr->keyPressEvent(m_pBridge, event);
}

void OvGlSectionSceneViewer::keyReleaseEvent(QKeyEvent* event)
{
    QWidget::keyReleaseEvent(event);
    m_pDigitizerMgr->keyReleaseEvent(m_pBridge, event);
}

void OvGlSectionSceneViewer::resizeEvent(QResizeEvent* event)
{
    QGLWidget::resizeEvent(event);
    m_pDigitizerMgr->resizeEvent(m_pBridge, event);
}

void OvGlSectionSceneViewer::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    m_pDigitizerMgr->closeEvent(m_pBridge, event);
}
