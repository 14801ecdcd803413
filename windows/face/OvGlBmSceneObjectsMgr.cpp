/*
 * Manages what a face view shows and draws it frame by frame. Showing or hiding a node updates the
 * extent and may frame the view, while property, data and view changes all lead to the same
 * rebuild. Render sets the GL state, lets the builders draw and adds the axes and boundary after
 * the last piece of a frame. The camera scale is worked out from the same scene extent, along the
 * looking axis.
 */
#include "OvGlBmSceneObjectsMgr.h"

#include "OrveArchive.h"
#include "OvGlBmAxesBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvObjBuildersMgr.h"
#include "OvObjNode.h"
#include "OvSerializeHelpers.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

OV_IMPLEMENT_RUNTIME(OvGlBmSceneObjectsMgr, OvGlSceneObjectsMgr, sizeof(OvGlBmSceneObjectsMgr))

namespace {

// One frame of any face scene at a time: a builder may trigger a repaint while drawing.
bool s_rendering = false;

} // namespace

OvGlBmSceneObjectsMgr::OvGlBmSceneObjectsMgr() : m_pAxes(std::make_unique<OvGlBmAxesBuilder>(this))
{
    SetProjectionType(0);
    // Held by the smart pointer until it is fully set up, then released to the base through
    // SetObjBuilderMgr.
    auto builders = std::make_unique<OvObjBuildersMgr>(this);
    builders->SetBuilderFactoryMgr(new OvGlBuilderFactoryMgr(this));
    SetObjBuilderMgr(builders.release());
}

OvGlBmSceneObjectsMgr::~OvGlBmSceneObjectsMgr() = default;

bool OvGlBmSceneObjectsMgr::Serialize(OrveArchive& ar)
{
    // The base part comes before this class's version mark in the archive; changing the order
    // would break the reading of existing files.
    if (!OvGlSceneObjectsMgr::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvGlBmSceneObjectsMgr");
}

void OvGlBmSceneObjectsMgr::SetObjectVisible(OvObjNode* node, bool show)
{
    Ov3DLimit after;
    // A false result means there is no new extent to act on, so the view is not framed.
    if (!updateBuilderExtent(node, show, after))
        return;
    viewAllFirstShown(show, after);
}

void OvGlBmSceneObjectsMgr::UpdateProperties(OvObjNode* node)
{
    rebuildIfShown(node);
}

void OvGlBmSceneObjectsMgr::UpdateDataInfo(OvObjNode* node)
{
    UpdateProperties(node);
}

void OvGlBmSceneObjectsMgr::UpdateViewInfo(OvObjNode* node)
{
    UpdateProperties(node);
}

void OvGlBmSceneObjectsMgr::Render()
{
    if (s_rendering)
        return;
    // Set after the only early return and cleared on the last line. A return added in between
    // would have to clear it, or no face scene would draw again.
    s_rendering = true;
    OvGlCamera* camera = GetCamera();
    const int* viewport = camera->GetViewPort();
    // A painter used on the widget since the last frame may have moved the viewport.
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    SetLighting();
    SetProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Keeps the camera's transform between this push and the pop below, so the matrix is the
    // identity again after the frame.
    glPushMatrix();
    glEnable(GL_DEPTH_TEST);
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    // The same function also serves GL selection, where no pixels are written; flat shading
    // without alpha test or blending is enough there.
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
    // With lighting on, glColor would not set the colours of the axes and the boundary.
    glDisable(GL_LIGHTING);
    Ov3DLimit limit;
    if (whole && sceneExtent(limit)) {
        if (IsAxesVisible())
            m_pAxes->RenderAxes(limit);
        if (IsBoundaryVisible())
            m_pAxes->RenderBoundaryBox(limit);
    }
    glPopMatrix();
    glFlush();
    s_rendering = false;
}

// The range is fitted after the base has turned the camera, and is left as it was when the scene
// has no extent.
void OvGlBmSceneObjectsMgr::ViewFrom(double a, double b, double c)
{
    OvGlSceneObjectsMgr::ViewFrom(a, b, c);
    Ov3DLimit limit;
    if (sceneExtent(limit))
        initOrthoRange(limit);
}

void OvGlBmSceneObjectsMgr::updateXYZScale()
{
    OvGlCamera* camera = GetCamera();
    if (!camera || !GetObjBuilderMgr())
        return;
    // An empty scene leaves the box invalid, its extents below zero: every scale becomes 1.
    Ov3DLimit limit;
    sceneExtent(limit);
    double dx = 0, dy = 0, dz = 0;
    camera->GetLookingDirection(dx, dy, dz);
    // Picks the axis with the largest looking component. The comparisons are strict, so a tie for
    // the largest falls to z: a direction of (1, 1, 0) gives axis 2.
    int axis = 2;
    if (std::fabs(dy) < std::fabs(dx) && std::fabs(dz) < std::fabs(dx))
        axis = 0;
    else if (std::fabs(dx) < std::fabs(dy) && std::fabs(dz) < std::fabs(dy))
        axis = 1;
    const double extent[3] = {limit.GetMaxX() - limit.GetMinX(), limit.GetMaxY() - limit.GetMinY(),
                              limit.GetMaxZ() - limit.GetMinZ()};
    const double e = extent[axis];
    double scale = 1.0;
    // From 1 upwards the scaled extent comes out as 0.0001: an extent of 50 gets the scale
    // 0.000002. Below 1 the scale is capped at 0.0001, so 0.5 shrinks to 0.00005, and an extent
    // under 0.0001 is its own scale. Anything below 1e-20, zero and negative included, keeps 1,
    // which avoids a division by zero.
    if (e >= 1.0)
        scale = 0.0001 / e;
    else if (e >= 1e-20)
        scale = std::min(e, 0.0001);
    double scales[3] = {1.0, 1.0, 1.0};
    // Only the looking axis is squeezed; the two axes seen on screen keep their proportions.
    scales[axis] = scale;
    camera->SetScale(scales[0], scales[1], scales[2]);
}
