/*
 * Turns a contour's curves into line strips and draws them with OpenGL. Build empties m_strips
 * and, once the base class has succeeded, lets BuildObjectList refill it from the curves and the
 * node's view info. Draw works from that list alone, so a changed setting shows only after another
 * build. FindLimit starts from the contour's stored limit and flattens it by the same plane
 * setting, which keeps the box in step with projected curves.
 */
#include "OvGlContourBuilder.h"

#include "Ov3DPolyline.h"
#include "OvContour.h"
#include "OvContourCurveData.h"
#include "OvContourInfo.h"
#include "OvContourLevel.h"
#include "OvContourViewInfo.h"
#include "OvLinePatternBox.h"
#include "OvObjNode.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

OV_IMPLEMENT_RUNTIME(OvGlContourBuilder, OvGlBuilder, sizeof(OvGlContourBuilder))

OvGlContourBuilder::OvGlContourBuilder() = default;

OvGlContourBuilder::~OvGlContourBuilder() = default;

unsigned short OvGlContourBuilder::StipplePattern(qint32 penStyle)
{
    return OvLinePatternBox::StipplePattern(penStyle);
}

bool OvGlContourBuilder::Build(OvObjNode* node)
{
    // Emptied before the checks, so a failed build leaves no old strips to draw.
    m_strips.clear();
    if (!node || !OvGlBuilder::Build(node))
        return false;
    return BuildObjectList(node);
}

bool OvGlContourBuilder::BuildObjectList(OvObjNode* node)
{
    // Emptied here as well because this method can be called without Build, and would otherwise
    // add to the strips already there.
    m_strips.clear();
    auto* contour = node ? dynamic_cast<OvContour*>(node->GetEmbedObject()) : nullptr;
    auto* info = contour ? dynamic_cast<OvContourInfo*>(contour->GetDataObjInfo()) : nullptr;
    auto* settings = info ? dynamic_cast<OvContourViewInfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID())) : nullptr;
    if (!settings)
        return false;
    OvContourCurveData curves;
    if (!contour->GetContourCurves(curves) || curves.GetLevelsCount() == 0)
        return false;
    const bool project = settings->IsProjectToPlane();
    const OvContourViewInfo::EPlane plane = settings->GetPlane();
    const double planeValue = settings->GetPlaneValue();
    const Ov3DLimit& limit = info->limit;
    // The centre of the contour's box: x from 500000 to 501000 gives 500500, so offsets from it
    // stay within 500.
    double origin[3] = {(limit.GetMinX() + limit.GetMaxX()) / 2, (limit.GetMinY() + limit.GetMaxY()) / 2,
                        (limit.GetMinZ() + limit.GetMaxZ()) / 2};
    // A centre that is infinite or not a number would spoil the vertices placed relative to it, so
    // that axis falls back to 0.
    for (double& v : origin) {
        if (!std::isfinite(v))
            v = 0;
    }
    // Level i goes with record i; a level without a record is not drawn.
    const auto& levels = curves.GetLevels();
    const size_t count = std::min(levels.size(), settings->m_levels.size());
    for (size_t i = 0; i < count; ++i) {
        const OvContourLevelSetting& record = settings->m_levels[i];
        if (!record.visible)
            continue;
        // The points of the level's curves lie end to end in xyz, and counts tells them apart:
        // curves of 3 and 4 points give 21 numbers and counts of 3 and 4.
        std::vector<double> xyz;
        std::vector<qint32> counts;
        for (const Ov3DPolyline* line : levels[i]->polylines) {
            if (!line || line->size() < 2)
                continue;
            // A curve with exactly the minimum count stays. The default of 2 hides nothing more
            // than the check above.
            if (settings->m_bHideShortCurves && quint64(line->size()) < settings->m_nMinPointCount)
                continue;
            for (const Ov3DPoint& p : *line) {
                double v[3] = {p.x, p.y, p.z};
                // The enum values serve as indices into v: ePlaneY is 1 and replaces y.
                if (project)
                    v[plane] = planeValue;
                xyz.insert(xyz.end(), v, v + 3);
            }
            counts.push_back(qint32(line->size()));
        }
        if (counts.empty())
            continue;
        LevelStrips strips;
        strips.color = record.color;
        strips.width = float(record.width);
        strips.lineStyle = record.lineStyle;
        if (strips.arrays.SetLineStrips(xyz.data(), qint64(xyz.size() / 3), counts, origin))
            m_strips.push_back(std::move(strips));
    }
    setLimitInvalid();
    return true;
}

void OvGlContourBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    auto* contour = dynamic_cast<OvContour*>(m_pEmbedNode->GetEmbedObject());
    if (!contour) {
        SetLimit(Ov3DLimit());
        return;
    }
    // A copy, so flattening it leaves the contour's own limit alone. With plane X at 4, an x range
    // of 0 to 10 becomes 4 to 4.
    Ov3DLimit limit = contour->GetDataObjInfo()->limit;
    auto* settings = dynamic_cast<OvContourViewInfo*>(m_pEmbedNode->GetViewInfo(GetWindowID(), GetBridgeID()));
    if (settings && settings->IsProjectToPlane()) {
        const double v = settings->GetPlaneValue();
        switch (settings->GetPlane()) {
        case OvContourViewInfo::ePlaneX:
            limit.SetMinX(v);
            limit.SetMaxX(v);
            break;
        case OvContourViewInfo::ePlaneY:
            limit.SetMinY(v);
            limit.SetMaxY(v);
            break;
        case OvContourViewInfo::ePlaneZ:
            limit.SetMinZ(v);
            limit.SetMaxZ(v);
            break;
        }
    }
    SetLimit(limit);
}

void OvGlContourBuilder::Draw()
{
    if (m_strips.empty())
        return;
    glLoadName(GLuint(GetUinqueGlName()));
    // GL_VIEWPORT_BIT is saved for the depth range, which belongs to that group. A return between
    // here and glPopAttrib would leave the changed state and a stack entry behind.
    glPushAttrib(GL_LINE_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT);
    glDisable(GL_LIGHTING);
    // Curves lie on the surface they were traced from: drawn a hair nearer the eye they win
    // the depth test there instead of breaking up. (A polygon offset does not move lines.)
    glDepthRange(0.0, 0.9995);
    for (const LevelStrips& strips : m_strips) {
        glLineWidth(strips.width);
        const GLushort pattern = StipplePattern(strips.lineStyle);
        // All sixteen bits set means a solid line. Stippling must then be switched off, because
        // the level drawn before may have switched it on.
        if (pattern != 0xFFFF) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, pattern);
        } else {
            glDisable(GL_LINE_STIPPLE);
        }
        glColor3ub(GLubyte(strips.color.red()), GLubyte(strips.color.green()), GLubyte(strips.color.blue()));
        drawArrays(strips.arrays);
    }
    glPopAttrib();
}
