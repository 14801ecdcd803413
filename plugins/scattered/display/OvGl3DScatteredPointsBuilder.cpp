/*
 * Draws scattered points from vertex arrays, either in place or flattened onto an axis plane.
 * BuildDisplayList fills the arrays and FindLimit works out the matching box; both ask
 * OvScatteredProjectionAxis for the direction, so the points and their box stay in step. Draw uses
 * the arrays as last built and reads only the point size anew.
 */
#include "OvGl3DScatteredPointsBuilder.h"

#include "OvObjNode.h"
#include "OvScatteredPointArrays.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"
#include "OvScatteredPointsViewinfo.h"

#include <GL/gl.h>

OV_IMPLEMENT_RUNTIME(OvGl3DScatteredPointsBuilder, OvGlBuilder, sizeof(OvGl3DScatteredPointsBuilder))

namespace {

OvScatteredPointsViewinfo* viewInfoOf(OvDataObjBuilder* builder)
{
    OvObjNode* node = builder->GetEmbedNode();
    return node ? dynamic_cast<OvScatteredPointsViewinfo*>(
                      node->GetViewInfo(builder->GetWindowID(), builder->GetBridgeID()))
                : nullptr;
}

} // namespace

OvGl3DScatteredPointsBuilder::OvGl3DScatteredPointsBuilder() = default;

OvGl3DScatteredPointsBuilder::~OvGl3DScatteredPointsBuilder() = default;

bool OvGl3DScatteredPointsBuilder::Build(OvObjNode* node)
{
    if (!node || !OvGlBuilder::Build(node) || !dynamic_cast<OvScatteredPoints*>(node->GetEmbedObject()))
        return false;
    return BuildDisplayList(node);
}

bool OvGl3DScatteredPointsBuilder::UpdateRender(OvObjNode* node, bool show)
{
    return show && Build(node ? node : m_pEmbedNode);
}

bool OvGl3DScatteredPointsBuilder::BuildDisplayList(OvObjNode* node)
{
    // Cleared first, so that a failure below leaves empty arrays, which Draw skips, and an invalid
    // limit.
    m_arrays.Clear();
    setLimitInvalid();
    auto* points = node ? dynamic_cast<OvScatteredPoints*>(node->GetEmbedObject()) : nullptr;
    auto* info = points ? dynamic_cast<OvScatteredPointsInfo*>(points->GetDataObjInfo()) : nullptr;
    OvScatteredPointsViewinfo* settings = viewInfoOf(this);
    std::vector<Ov3DPoint> xyz;
    // A missing info also covers a missing or differently typed object, so points can be used once
    // this test has passed.
    if (!info || !settings || !points->GetScatteredPoints(xyz))
        return false;
    const double range = info->dataMax - info->dataMin;
    // With no spread between dataMin and dataMax there is nothing to grade colours by, so the
    // points are drawn as if a single colour were set.
    const bool single = settings->IsUseSingleColor() || (range > -1e-20 && range < 1e-20);
    // The axis is the coordinate the plane replaces: 2 for z, 1 for y, otherwise x. The value -1
    // leaves the points where they are.
    const int axis = settings->IsProjectToPlane() ? OvScatteredProjectionAxis(*settings) : -1;
    OvFillScatteredPointArrays(m_arrays, xyz, *settings, single, axis);
    FindLimit();
    return true;
}

void OvGl3DScatteredPointsBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    auto* points = dynamic_cast<OvScatteredPoints*>(m_pEmbedNode->GetEmbedObject());
    if (!points) {
        Ov3DLimit invalid;
        invalid.SetLimitToIvalid();
        SetLimit(invalid);
        return;
    }
    // This is a copy, so flattening the box below does not alter the limit kept with the points.
    Ov3DLimit limit = points->GetDataObjInfo()->limit;
    OvScatteredPointsViewinfo* settings = viewInfoOf(this);
    if (settings && settings->IsProjectToPlane()) {
        const Ov3DPoint plane = settings->GetPlanePoint();
        // The box becomes flat along the projection axis only. Points between z -1500 and -900,
        // projected to a plane at z -1200, get -1200 as both lowest and highest z and keep their x
        // and y extent.
        switch (OvScatteredProjectionAxis(*settings)) {
        case 2:
            limit.SetMinZ(plane.z);
            limit.SetMaxZ(plane.z);
            break;
        case 1:
            limit.SetMinY(plane.y);
            limit.SetMaxY(plane.y);
            break;
        default:
            limit.SetMinX(plane.x);
            limit.SetMaxX(plane.x);
            break;
        }
    }
    SetLimit(limit);
}

void OvGl3DScatteredPointsBuilder::Draw()
{
    // Without settings there is no point size to draw with, and empty arrays mean the last build
    // read no points or left them all out.
    OvScatteredPointsViewinfo* settings = viewInfoOf(this);
    if (!settings || m_arrays.IsEmpty())
        return;
    glLoadName(GLuint(GetUinqueGlName()));
    glPushAttrib(GL_POINT_BIT);
    glPointSize(GLfloat(settings->m_nPointSize));
    drawArrays(m_arrays);
    glPopAttrib();
}
