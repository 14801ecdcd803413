#include "OvGlSceneViewer.h"

#include "OvGlSceneObjectsMgr.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

OvGlSceneViewer::OvGlSceneViewer(QWidget* parent, OvViewsBridge* bridge)
    : QGLWidget(QGLFormat(QGL::SampleBuffers), parent), m_pBridge(bridge)
{
    setAutoFillBackground(false);
    setMinimumSize(10, 10);
    setWindowTitle(tr("Face Scene"));
}

OvGlSceneViewer::~OvGlSceneViewer()
{
    // GL objects of the subclasses go in this widget's own context.
    makeCurrent();
}

void OvGlSceneViewer::SetBridgeID(qint64 id)
{
    m_nBridgeID = id;
}

qint64 OvGlSceneViewer::GetBridgeID() const
{
    return m_nBridgeID;
}

void OvGlSceneViewer::SetObjectVisible(OvObjNode*, bool)
{
}

void OvGlSceneViewer::UpdateProperties(OvObjNode*)
{
}

void OvGlSceneViewer::UpdateDataInfo(OvObjNode*)
{
}

void OvGlSceneViewer::UpdateViewInfo(OvObjNode*)
{
}

bool OvGlSceneViewer::HandleHelper()
{
    return false;
}

QSize OvGlSceneViewer::sizeHint() const
{
    return QSize(400, 400);
}

bool OvGlSceneViewer::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest && !m_bGoingOn)
        m_bFreshFrame = true;
    return QGLWidget::event(event);
}

void OvGlSceneViewer::beginFrame()
{
    if (m_pSceneObjectsMgr)
        m_pSceneObjectsMgr->BeginFrame(!m_pSceneObjectsMgr->IsCameraMoving(), !m_bFreshFrame);
    m_bFreshFrame = false;
}

bool OvGlSceneViewer::endFrame()
{
    if (!m_pSceneObjectsMgr)
        return true;
    m_pSceneObjectsMgr->EndFrame();
    if (!m_pSceneObjectsMgr->IsFrameUnfinished())
        return true;
    if (!m_bPieceAsked) {
        m_bPieceAsked = true;
        QTimer::singleShot(0, this, [this] { drawNextPiece(); });
    }
    return false;
}

void OvGlSceneViewer::drawNextPiece()
{
    m_bPieceAsked = false;
    if (!m_pSceneObjectsMgr)
        return;
    // An update asked for meanwhile (new values, another setting) draws its own frame now,
    // which then asks for its own next piece; no piece of the old frame is drawn.
    const quint64 serial = m_pSceneObjectsMgr->GetFrameSerial();
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    if (!m_pSceneObjectsMgr->IsFrameUnfinished() || m_pSceneObjectsMgr->GetFrameSerial() != serial)
        return;
    m_bGoingOn = true;
    repaint();
    m_bGoingOn = false;
}
