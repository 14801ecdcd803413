/*
 * Ties a GL widget to a scene of its own: construction wires up the scene and its builders, the GL
 * callbacks forward to it, and frame() draws once and reads the image back.
 */
#include "OvGlTestViewer.h"

#include "OvGlBuilderFactoryMgr.h"
#include "OvGlCamera.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlSceneSettingInfo.h"
#include "OvObjBuildersMgr.h"

#include <GL/gl.h>

OvGlTestViewer::OvGlTestViewer(qint64 windowId, qint64 bridgeId)
    : OvGlSceneViewer(nullptr, nullptr), m_scene(std::make_unique<OvGlSceneObjectsMgr>())
{
    m_pSceneObjectsMgr = m_scene.get();
    m_scene->SetWindowBridgeID(windowId, bridgeId);
    auto* builders = new OvObjBuildersMgr(m_scene.get());
    builders->SetBuilderFactoryMgr(new OvGlBuilderFactoryMgr(m_scene.get()));
    m_scene->SetObjBuilderMgr(builders);
    m_scene->GetSceneSettingInfo()->m_bLighting = false;
    // With no swap after drawing, the back buffer still holds the frame when GrabImage() runs.
    setAutoBufferSwap(false);
    resize(200, 200);
}

OvGlTestViewer::~OvGlTestViewer()
{
    // The scene frees its GL objects in this view's context.
    makeCurrent();
    m_scene.reset();
}

QImage OvGlTestViewer::frame()
{
    updateGL();
    return m_scene->GrabImage();
}

void OvGlTestViewer::initializeGL()
{
    m_scene->Init(this);
}

void OvGlTestViewer::resizeGL(int w, int h)
{
    m_scene->Resize(w, h);
}

// Only paint events get the beginFrame() and endFrame() bracket; updateGL() in frame() reaches
// paintGL() without it.
void OvGlTestViewer::paintEvent(QPaintEvent* event)
{
    beginFrame();
    OvGlSceneViewer::paintEvent(event);
    endFrame();
}

void OvGlTestViewer::paintGL()
{
    m_scene->SetProjection();
    glLoadIdentity();
    m_scene->GetCamera()->LookAt();
    m_scene->SetLighting();
    m_scene->RendFrameBuilders();
    glFlush();
}
