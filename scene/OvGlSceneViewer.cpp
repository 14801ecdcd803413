#include "OvGlSceneViewer.h"

#include "OvGlSceneObjectsMgr.h"
#include "OvGlSceneSettingInfo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QTimer>
#include <QWindow>

#include <GL/gl.h>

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
    // The native window may be made again: its exposures are watched whenever it shows,
    // and so are the widgets it lies in, which may be raised or moved to another parent.
    if ((event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) && windowHandle())
        windowHandle()->installEventFilter(this);
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
            widget->installEventFilter(this);
    }
    return QGLWidget::event(event);
}

bool OvGlSceneViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        m_bUncovered = true;
    } else if (event->type() == QEvent::ZOrderChange && watched->isWidgetType() &&
               !static_cast<QWidget*>(watched)->isWindow() && static_cast<QWidget*>(watched)->isAncestorOf(this)) {
        m_bRaised = true;
    } else if (event->type() == QEvent::UpdateRequest && m_bRaised && watched == window()) {
        // The window's widgets are about to be painted and put on the screen, the parts of
        // it around this view among them: the view's own picture goes there first.
        m_bRaised = false;
        showStandInNow();
    }
    return QGLWidget::eventFilter(watched, event);
}

void OvGlSceneViewer::showStandInNow()
{
    // A window never exposed yet has nothing to show; its first exposure shows the stand-in.
    if (!isVisible() || m_bufferSize.isEmpty() || !autoBufferSwap() || !windowHandle() ||
        !windowHandle()->isExposed())
        return;
    // Another view may be drawing a frame in its own context.
    const QGLContext* before = QGLContext::currentContext();
    makeCurrent();
    showStandIn();
    if (before && before != context())
        const_cast<QGLContext*>(before)->makeCurrent();
    // Pieces drawn before are painted over.
    m_bFreshFrame = true;
}

void OvGlSceneViewer::resizeGL(int width, int height)
{
    m_bufferSize = QSize(width, height);
    m_bSizeTakenUp = false;
    m_bUncovered = true;
}

void OvGlSceneViewer::beginFrame()
{
    // What the screen shows there until this frame is whole. Pieces drawn before are
    // painted over by it: the frame starts anew.
    if (m_bUncovered && autoBufferSwap()) {
        m_bUncovered = false;
        showStandIn();
        m_bFreshFrame = true;
    }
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

void OvGlSceneViewer::showFrame()
{
    if (!autoBufferSwap())
        return;
    keepShownFrame();
    swapBuffers();
    m_bSizeTakenUp = true;
}

void OvGlSceneViewer::keepShownFrame()
{
    QOpenGLContext* gl = QOpenGLContext::currentContext();
    if (m_bufferSize.isEmpty() || !gl || !QOpenGLFramebufferObject::hasOpenGLFramebufferBlit())
        return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // Made again for a new size, or in a new context (the old copy is of no use there).
    if (!m_pShown || m_pShown->size() != m_bufferSize || m_pShownContext != gl) {
        m_pShown = std::make_unique<QOpenGLFramebufferObject>(m_bufferSize);
        m_pShownContext = gl;
    }
    if (!m_pShown->isValid()) {
        m_pShown.reset();
        glPopAttrib();
        return;
    }
    // A blit resolves the samples of the multisample buffer as the swap does (reading
    // the buffer's pixels may give one sample of each).
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    QOpenGLExtraFunctions* f = gl->extraFunctions();
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, gl->defaultFramebufferObject());
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_pShown->handle());
    glReadBuffer(GL_BACK);
    f->glBlitFramebuffer(0, 0, m_bufferSize.width(), m_bufferSize.height(), 0, 0, m_bufferSize.width(),
                         m_bufferSize.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    f->glBindFramebuffer(GL_FRAMEBUFFER, gl->defaultFramebufferObject());
    glPopAttrib();
}

void OvGlSceneViewer::showStandIn()
{
    const QColor background =
        m_pSceneObjectsMgr ? m_pSceneObjectsMgr->GetSceneSettingInfo()->GetBkColor() : QColor(Qt::black);
    const bool copied =
        m_pShown && m_pShown->size() == m_bufferSize && m_pShownContext == QOpenGLContext::currentContext();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDrawBuffer(GL_BACK);
    glClearColor(GLclampf(background.redF()), GLclampf(background.greenF()), GLclampf(background.blueF()), 1.0f);
    // After a resize the buffers may keep their old size until the next swap, and the
    // copy drawn there would show shifted: the background is swapped first.
    if (!m_bSizeTakenUp) {
        glClear(GL_COLOR_BUFFER_BIT);
        swapBuffers();
        m_bSizeTakenUp = true;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    if (copied)
        drawTexture(m_pShown->texture());
    swapBuffers();
    glPopAttrib();
}

void OvGlSceneViewer::drawTexture(unsigned int texture)
{
    for (GLenum state : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST, GL_BLEND, GL_LIGHTING, GL_FOG, GL_CULL_FACE,
                         GL_COLOR_LOGIC_OP, GL_TEXTURE_1D})
        glDisable(state);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glViewport(0, 0, m_bufferSize.width(), m_bufferSize.height());
    QOpenGLContext::currentContext()->functions()->glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Each pixel's centre falls on its texel's centre: the copy comes back as it was.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    for (GLenum matrix : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(matrix);
        glPushMatrix();
        glLoadIdentity();
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    for (GLenum matrix : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE}) {
        glMatrixMode(matrix);
        glPopMatrix();
    }
}
