#include "OvGlFaceViewer.h"

#include "OvGlBmDigitizerCreator.h"
#include "OvGlBmSceneObjectsMgr.h"
#include "OvGlBmViewBridge.h"
#include "OvGlDigitizerMgr.h"
#include "OvGlScalerBar.h"
#include "OvGlToolGeneralButtons.h"
#include "OvGlViewToolsFrame.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// The buttons of a face view, in frame order: no turning, no perspective, no Z scale.
const OvGlToolGeneralButtons::EGeneralType kFaceButtons[] = {
    OvGlToolGeneralButtons::eSceneSetting,  OvGlToolGeneralButtons::ePrint,
    OvGlToolGeneralButtons::eViewAll,       OvGlToolGeneralButtons::eViewTarget,
    OvGlToolGeneralButtons::eHome,          OvGlToolGeneralButtons::eSetHome,
    OvGlToolGeneralButtons::eZoomIn,        OvGlToolGeneralButtons::eZoomOut,
    OvGlToolGeneralButtons::eViewFromLeft,  OvGlToolGeneralButtons::eViewFromTop,
    OvGlToolGeneralButtons::eViewFromRight, OvGlToolGeneralButtons::eViewFromBottom,
    OvGlToolGeneralButtons::eViewFromFront, OvGlToolGeneralButtons::eViewFromBack,
    OvGlToolGeneralButtons::eMoveLeft,      OvGlToolGeneralButtons::eMoveUp,
    OvGlToolGeneralButtons::eMoveRight,     OvGlToolGeneralButtons::eMoveDown,
    OvGlToolGeneralButtons::eShowAxes,      OvGlToolGeneralButtons::eShowBoundary,
};

} // namespace

OvGlFaceViewer::OvGlFaceViewer(QWidget* parent, OvGlBmViewBridge* bridge)
    : OvGlSceneViewer(parent, bridge), m_pDigitizerMgr(std::make_unique<OvGlDigitizerMgr>()),
      m_pScene(std::make_unique<OvGlBmSceneObjectsMgr>())
{
    m_pSceneObjectsMgr = m_pScene.get();
    if (bridge)
        m_pScene->SetWindowBridgeID(bridge->GetMdiWindowID(), bridge->GetBridgeID());
    m_pDigitizerMgr->SetDigitizerCreator(new OvGlBmDigitizerCreator);
    m_pDigitizerMgr->SetDigitizer(quint64(2), true);
    setMouseTracking(true);
}

OvGlFaceViewer::~OvGlFaceViewer()
{
    // The builders free their display lists in this view's context.
    makeCurrent();
    m_pSceneObjectsMgr = nullptr;
    m_pScene.reset();
    m_pDigitizerMgr.reset();
    m_pToolsFrame.reset();
}

void OvGlFaceViewer::SetObjectVisible(OvObjNode* node, bool visible)
{
    makeCurrent();
    m_pScene->SetObjectVisible(node, visible);
}

void OvGlFaceViewer::UpdateProperties(OvObjNode* node)
{
    makeCurrent();
    m_pScene->UpdateProperties(node);
}

void OvGlFaceViewer::UpdateDataInfo(OvObjNode* node)
{
    makeCurrent();
    m_pScene->UpdateDataInfo(node);
}

void OvGlFaceViewer::UpdateViewInfo(OvObjNode* node)
{
    makeCurrent();
    m_pScene->UpdateViewInfo(node);
}

void OvGlFaceViewer::initializeGL()
{
    m_pScene->Init(this);
    m_pToolsFrame = std::make_unique<OvGlViewToolsFrame>(rect());
    for (OvGlToolGeneralButtons::EGeneralType type : kFaceButtons)
        m_pToolsFrame->InsertTool(new OvGlToolGeneralButtons(type), -1);
}

void OvGlFaceViewer::resizeGL(int width, int height)
{
    m_pScene->Resize(width, height);
    if (m_pToolsFrame)
        m_pToolsFrame->ResizeView(rect());
}

void OvGlFaceViewer::paintEvent(QPaintEvent*)
{
    if (!m_pSceneObjectsMgr)
        return;
    makeCurrent();
    m_pSceneObjectsMgr->Render();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_pToolsFrame)
        m_pToolsFrame->Draw(&painter);
    double left = 0, right = 0, bottom = 0, top = 0, zNear = 0, zFar = 0;
    m_pSceneObjectsMgr->GetCamera()->GetOrthoRange(left, right, bottom, top, zNear, zFar);
    const double dpi = logicalDpiY();
    const double perPixel = height() > 0 ? std::fabs(bottom - top) / height() : 0.0;
    const double perCentimetre = perPixel / (2.54 / dpi);
    OvGlScalerBar bar;
    bar.SetViewRect(ScaleBarRect(size()));
    bar.Draw(&painter, perPixel, perCentimetre);
    painter.end();
}

QRect OvGlFaceViewer::ScaleBarRect(const QSize& view)
{
    return QRect(view.width() - 310, view.height() - 170, 300, 160);
}

bool OvGlFaceViewer::isFrameEvent(const QMouseEvent* event)
{
    return m_pToolsFrame && m_pToolsFrame->HitTest(event->localPos().x(), event->localPos().y()) &&
           !m_pDigitizerMgr->IsViewFocusTrack();
}

void OvGlFaceViewer::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (!isFrameEvent(event)) {
        m_pDigitizerMgr->mousePressEvent(m_pBridge, event);
        return;
    }
    m_pToolsFrame->mousePressEvent(m_pBridge, event);
    update();
}

void OvGlFaceViewer::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (isFrameEvent(event))
        m_pToolsFrame->mouseReleaseEvent(m_pBridge, event);
    else
        m_pDigitizerMgr->mouseReleaseEvent(m_pBridge, event);
}

void OvGlFaceViewer::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (isFrameEvent(event))
        m_pToolsFrame->mouseDoubleClickEvent(m_pBridge, event);
    else
        m_pDigitizerMgr->mouseDoubleClickEvent(m_pBridge, event);
}

void OvGlFaceViewer::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (isFrameEvent(event))
        m_pToolsFrame->mouseMoveEvent(m_pBridge, event);
    else
        m_pDigitizerMgr->mouseMoveEvent(m_pBridge, event);
}

void OvGlFaceViewer::wheelEvent(QWheelEvent* event)
{
    QWidget::wheelEvent(event);
    m_pDigitizerMgr->wheelEvent(m_pBridge, event);
}

void OvGlFaceViewer::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    m_pDigitizerMgr->keyPressEvent(m_pBridge, event);
}

void OvGlFaceViewer::keyReleaseEvent(QKeyEvent* event)
{
    QWidget::keyReleaseEvent(event);
    m_pDigitizerMgr->keyReleaseEvent(m_pBridge, event);
}

void OvGlFaceViewer::resizeEvent(QResizeEvent* event)
{
    QGLWidget::resizeEvent(event);
    m_pDigitizerMgr->resizeEvent(m_pBridge, event);
}

void OvGlFaceViewer::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    m_pDigitizerMgr->closeEvent(m_pBridge, event);
}
