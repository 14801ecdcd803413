/*
 * Reads attribute points into vertex arrays and draws them from there. Build passes a checked node
 * to BuildDisplayList, which collects the coordinates, settles how they are coloured, fills
 * m_arrays and sets the limit. Draw then needs only the arrays and the current view info.
 */
#include "OvGl3DScatteredAttrPointsBuilder.h"

#include "OvDataObjectInfo.h"
#include "OvObjNode.h"
#include "OvScatteredPointArrays.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsViewinfo.h"

#include <GL/gl.h>

OV_IMPLEMENT_RUNTIME(OvGl3DScatteredAttrPointsBuilder, OvGlBuilder, sizeof(OvGl3DScatteredAttrPointsBuilder))

namespace {

OvScatteredAttrPointsViewinfo* viewInfoOf(OvDataObjBuilder* builder)
{
    OvObjNode* node = builder->GetEmbedNode();
    return node ? dynamic_cast<OvScatteredAttrPointsViewinfo*>(
                      node->GetViewInfo(builder->GetWindowID(), builder->GetBridgeID()))
                : nullptr;
}

} // namespace

OvGl3DScatteredAttrPointsBuilder::OvGl3DScatteredAttrPointsBuilder() = default;

OvGl3DScatteredAttrPointsBuilder::~OvGl3DScatteredAttrPointsBuilder() = default;

bool OvGl3DScatteredAttrPointsBuilder::Build(OvObjNode* node)
{
    if (!node || !OvGlBuilder::Build(node) || !dynamic_cast<OvScatteredAttrPoints*>(node->GetEmbedObject()))
        return false;
    return BuildDisplayList(node);
}

bool OvGl3DScatteredAttrPointsBuilder::UpdateRender(OvObjNode* node, bool show)
{
    return show && Build(node ? node : m_pEmbedNode);
}

bool OvGl3DScatteredAttrPointsBuilder::BuildDisplayList(OvObjNode* node)
{
    // Arrays and limit are emptied before the checks, so a build that fails below leaves nothing
    // for Draw to show and no outdated box.
    m_arrays.Clear();
    setLimitInvalid();
    auto* points = node ? dynamic_cast<OvScatteredAttrPoints*>(node->GetEmbedObject()) : nullptr;
    OvScatteredAttrPointsViewinfo* settings = viewInfoOf(this);
    std::vector<Ov3DPoint> xyz;
    if (!points || !settings)
        return false;
    if (!points->ForEachPoint([&xyz](const OvNDPoint& p) { xyz.emplace_back(p.x, p.y, p.z); }))
        return false;
    double maximum = -1.7e308, minimum = 1.7e308;
    points->GetMaxMinLayerValue(-1, maximum, minimum);
    const double range = maximum - minimum;
    // Equal values cannot be spread over a colour scale, so they are treated as single-coloured: a
    // maximum and minimum of 12.5 give a range of 0.
    const bool single = settings->IsUseSingleColor() || (range > -1e-20 && range < 1e-20);
    // Attribute points are always drawn where they are: no projection.
    OvFillScatteredPointArrays(m_arrays, xyz, *settings, single, -1);
    FindLimit();
    return true;
}

void OvGl3DScatteredAttrPointsBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    auto* points = dynamic_cast<OvScatteredAttrPoints*>(m_pEmbedNode->GetEmbedObject());
    Ov3DLimit limit;
    if (points)
        limit = points->GetDataObjInfo()->limit;
    else
        limit.SetLimitToIvalid();
    SetLimit(limit);
}

void OvGl3DScatteredAttrPointsBuilder::Draw()
{
    OvScatteredAttrPointsViewinfo* settings = viewInfoOf(this);
    // The point size is taken from the view info at each redraw and takes effect at once. Colours
    // and hidden points were settled when the arrays were filled, so changing those needs a new
    // build.
    if (!settings || m_arrays.IsEmpty())
        return;
    glLoadName(GLuint(GetUinqueGlName()));
    // Restores the point size afterwards, so that other objects are not drawn with this one's.
    glPushAttrib(GL_POINT_BIT);
    glPointSize(GLfloat(settings->m_nPointSize));
    drawArrays(m_arrays);
    glPopAttrib();
}
