#include "OvGlSceneViewer.h"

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
