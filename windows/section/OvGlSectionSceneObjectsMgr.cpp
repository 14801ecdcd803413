#include "OvGlSectionSceneObjectsMgr.h"

#include "Ov3DLimit.h"
#include "OrveArchive.h"
#include "OvGlSectionAxesBuilder.h"
#include "OvGlSectionObjBuildersMgr.h"
#include "OvObjNode.h"
#include "OvSerializeHelpers.h"

#include <GL/gl.h>

#include <cmath>

OV_IMPLEMENT_RUNTIME(OvGlSectionSceneObjectsMgr, OvGlSceneObjectsMgr, sizeof(OvGlSectionSceneObjectsMgr))

namespace {

// One frame of any section scene at a time: a builder may trigger a repaint while drawing.
bool s_rendering = false;

} // namespace

OvGlSectionSceneObjectsMgr::OvGlSectionSceneObjectsMgr() : m_pAxes(std::make_unique<OvGlSectionAxesBuilder>(this))
{
    SetProjectionType(0);
    SetObjBuilderMgr(new OvGlSectionObjBuildersMgr(this));
}

OvGlSectionSceneObjectsMgr::~OvGlSectionSceneObjectsMgr() = default;

bool OvGlSectionSceneObjectsMgr::Serialize(OrveArchive& ar)
{
    if (!OvGlSceneObjectsMgr::Serialize(ar))
        return false;
    return OvSerializeVersion(ar, this, "OvGlSectionSceneObjectsMgr");
}

void OvGlSectionSceneObjectsMgr::SetObjectVisible(OvObjNode* node, bool show)
{
    Ov3DLimit after;
    if (!updateBuilderExtent(node, show, after))
        return;
    viewAllFirstShown(show, after);
}

void OvGlSectionSceneObjectsMgr::proportionHeights(const Ov3DLimit& box)
{
    SetYScale(ProportionedHeightScale(box.GetWidth(), box.GetHeight()));
}

void OvGlSectionSceneObjectsMgr::UpdateProperties(OvObjNode* node)
{
    rebuildIfShown(node);
}

void OvGlSectionSceneObjectsMgr::UpdateDataInfo(OvObjNode* node)
{
    UpdateProperties(node);
}

void OvGlSectionSceneObjectsMgr::UpdateViewInfo(OvObjNode* node)
{
    UpdateProperties(node);
}

void OvGlSectionSceneObjectsMgr::Render()
{
    if (s_rendering)
        return;
    s_rendering = true;
    const int* viewport = GetCamera()->GetViewPort();
    // A painter used on the widget since the last frame may have moved the viewport.
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    SetProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    OvObjBuildersMgr* builders = GetObjBuilderMgr();
    if (builders && builders->GetBuildersSize() > 0)
        GetCamera()->LookAt();
    glPushMatrix();
    // Builders name themselves for picking; the stack needs a slot to load into.
    glInitNames();
    glPushName(0);
    // What stands over the builders waits for the frame's last piece.
    const bool whole = RendFrameBuilders();
    glDisable(GL_LIGHTING);
    Ov3DLimit limit;
    if (whole && sceneExtent(limit)) {
        if (IsBoundaryVisible())
            m_pAxes->BuildBoundaryBox(limit);
        if (IsAxesVisible())
            m_pAxes->BuildAxes(limit);
    }
    glPopMatrix();
    glFlush();
    s_rendering = false;
}
