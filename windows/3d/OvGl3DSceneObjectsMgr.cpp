#include "OvGl3DSceneObjectsMgr.h"

#include "OrveArchive.h"
#include "OvDlgSceneSetting.h"
#include "OvGl3DAxesBuilder.h"
#include "OvGlSceneViewer.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvObjBuildersMgr.h"
#include "OvObjNode.h"
#include "OvSerializeHelpers.h"

#include <GL/glu.h>

#include <cmath>

OV_IMPLEMENT_RUNTIME(OvGl3DSceneObjectsMgr, OvGlSceneObjectsMgr, sizeof(OvGl3DSceneObjectsMgr))

namespace {

// One frame of any 3D scene at a time: a builder may trigger a repaint while drawing.
bool s_rendering = false;

const double kArrow[7][2] = {{0, 0.5}, {-0.3, 0}, {-0.13, 0}, {-0.13, -0.5}, {0.13, -0.5}, {0.13, 0}, {0.3, 0}};

// One face of the compass arrow at z = face and its rim down to z = 0.
void arrowHalf(double face)
{
    glBegin(GL_POLYGON);
    for (const auto& p : kArrow)
        glVertex3d(p[0], p[1], face);
    glEnd();
    glBegin(GL_TRIANGLE_STRIP);
    for (const auto& p : kArrow) {
        glVertex3d(p[0], p[1], face);
        glVertex3d(p[0], p[1], 0);
    }
    glVertex3d(kArrow[0][0], kArrow[0][1], face);
    glVertex3d(kArrow[0][0], kArrow[0][1], 0);
    glEnd();
}

} // namespace

OvGl3DSceneObjectsMgr::OvGl3DSceneObjectsMgr() : m_pAxes(std::make_unique<OvGl3DAxesBuilder>(this))
{
    auto builders = std::make_unique<OvObjBuildersMgr>(this);
    builders->SetBuilderFactoryMgr(new OvGlBuilderFactoryMgr(this));
    SetObjBuilderMgr(builders.release());
}

OvGl3DSceneObjectsMgr::~OvGl3DSceneObjectsMgr() = default;

bool OvGl3DSceneObjectsMgr::Serialize(OrveArchive& ar)
{
    if (!OvGlSceneObjectsMgr::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvGl3DSceneObjectsMgr");
}

void OvGl3DSceneObjectsMgr::SetObjectVisible(OvObjNode* node, bool show)
{
    Ov3DLimit after;
    if (!updateBuilderExtent(node, show, after))
        return;
    m_pAxes->BuildAxes(after);
    m_pAxes->BuildBoundaryBox(after);
    viewAllFirstShown(show, after);
}

void OvGl3DSceneObjectsMgr::UpdateProperties(OvObjNode* node)
{
    rebuildIfShown(node);
}

void OvGl3DSceneObjectsMgr::UpdateDataInfo(OvObjNode* node)
{
    UpdateProperties(node);
}

void OvGl3DSceneObjectsMgr::UpdateViewInfo(OvObjNode* node)
{
    UpdateProperties(node);
}

void OvGl3DSceneObjectsMgr::Render()
{
    if (s_rendering)
        return;
    s_rendering = true;
    OvGlCamera* camera = GetCamera();
    const int* viewport = camera->GetViewPort();
    // A painter used on the widget since the last frame may have moved the viewport.
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // The lights are placed through the camera's turn alone, as the compass is drawn: the
    // same for every frame and every piece of one, whatever the frame before left.
    loadCompassView();
    SetLighting();
    SetProjection();
    const quint64 background = GetSceneSettingInfo()->m_nBkColor;
    glClearColor(GLclampf((background & 0xFF) / 255.0), GLclampf(((background >> 8) & 0xFF) / 255.0),
                 GLclampf(((background >> 16) & 0xFF) / 255.0), 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    glEnable(GL_DEPTH_TEST);
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode == GL_RENDER) {
        glShadeModel(GL_SMOOTH);
        glAlphaFunc(GL_GREATER, 0.1f);
        glEnable(GL_ALPHA_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    } else {
        glShadeModel(GL_FLAT);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_BLEND);
    }
    OvObjBuildersMgr* builders = GetObjBuilderMgr();
    if (builders && builders->GetBuildersSize() > 0)
        camera->LookAt();
    // Builders name themselves for picking; the stack needs a slot to load into.
    glInitNames();
    glPushName(0);
    // What stands over the builders waits for the frame's last piece.
    const bool whole = RendFrameBuilders();
    glDisable(GL_LIGHTING);
    Ov3DLimit limit;
    if (whole && sceneExtent(limit)) {
        if (IsAxesVisible())
            m_pAxes->RenderAxes(limit);
        if (IsBoundaryVisible())
            m_pAxes->RenderBoundaryBox(limit);
    }
    glPopMatrix();
    if (whole)
        showCompass();
    glFlush();
    s_rendering = false;
}

void OvGl3DSceneObjectsMgr::SettingScene()
{
    OvDlgSceneSetting::ShowSceneSetting(qobject_cast<OvGlSceneViewer*>(GetGlWidget()), GetWindowID(), GetBridgeID());
}

void OvGl3DSceneObjectsMgr::loadCompassView() const
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // From the camera's turn as it stands now: the looking direction it keeps is the one of
    // its last LookAt, a frame behind a turn.
    const double* turn = GetCamera()->GetRotateMatrix();
    double ux = 0, uy = 0, uz = 0;
    GetCamera()->GetUpDirection(ux, uy, uz);
    gluLookAt(1.5 * turn[8], 1.5 * turn[9], 1.5 * turn[10], 0, 0, 0, ux, uy, uz);
}

void OvGl3DSceneObjectsMgr::showCompass() const
{
    OvGlCamera* camera = GetCamera();
    const int* viewport = camera->GetViewPort();
    glEnable(GL_SCISSOR_TEST);
    glViewport(viewport[2] - 100, 0, 100, 100);
    glScissor(viewport[2] - 100, 0, 100, 100);
    glClear(GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(camera->GetFovy(), 1, 0.01, 1000);
    loadCompassView();
    glColor4f(0, 1, 0, 1);
    arrowHalf(0.1);
    glColor4f(1, 0, 0, 1);
    arrowHalf(-0.1);
    glDisable(GL_SCISSOR_TEST);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}
