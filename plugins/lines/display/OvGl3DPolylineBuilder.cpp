/*
 * Draws a polyline with OpenGL from a vertex array prepared beforehand. Build and UpdateRender
 * both lead to BuildDisplayList, which filters the vertices by the view settings and fills
 * m_arrays. Draw uses that array but reads colours, widths and stippling from the settings each
 * time. A new colour therefore shows at the next draw, while a change of the plane or the value
 * filter needs a rebuild.
 */
#include "OvGl3DPolylineBuilder.h"

#include "OvGlCamera.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvObjNode.h"
#include "OvPolylineObj.h"
#include "OvPolylineObjInfo.h"
#include "OvPolylineObjViewInfo.h"

#include <GL/gl.h>

#include <vector>

OV_IMPLEMENT_RUNTIME(OvGl3DPolylineBuilder, OvGlBuilder, sizeof(OvGl3DPolylineBuilder))

OvGl3DPolylineBuilder::OvGl3DPolylineBuilder() = default;

OvGl3DPolylineBuilder::~OvGl3DPolylineBuilder() = default;

OvPolylineObj* OvGl3DPolylineBuilder::polyline() const
{
    return m_pEmbedNode ? dynamic_cast<OvPolylineObj*>(m_pEmbedNode->GetEmbedObject()) : nullptr;
}

// The settings are looked up under this builder's window and bridge ids. The result is null
// without a node or when the settings are of another type.
OvPolylineObjViewInfo* OvGl3DPolylineBuilder::viewInfo() const
{
    return m_pEmbedNode
               ? dynamic_cast<OvPolylineObjViewInfo*>(m_pEmbedNode->GetViewInfo(GetWindowID(), GetBridgeID()))
               : nullptr;
}

bool OvGl3DPolylineBuilder::Build(OvObjNode* node)
{
    if (!node || !OvGlBuilder::Build(node))
        return false;
    return BuildDisplayList(node);
}

bool OvGl3DPolylineBuilder::UpdateRender(OvObjNode* node, bool show)
{
    // A hidden line is not rebuilt, and its arrays stay as they were. With show set, a null node
    // means that the present one is used again.
    if (!show)
        return false;
    if (node)
        m_pEmbedNode = node;
    return BuildDisplayList(m_pEmbedNode);
}

bool OvGl3DPolylineBuilder::BuildDisplayList(OvObjNode* node)
{
    // Cleared first, so an early return leaves nothing to draw instead of old vertices.
    m_arrays.Clear();
    // polyline() reads m_pEmbedNode, so any other node is refused here rather than drawn with the
    // wrong line.
    OvPolylineObj* line = node && node == m_pEmbedNode ? polyline() : nullptr;
    if (!line || !dynamic_cast<OvPolylineObjInfo*>(line->GetDataObjInfo()))
        return false;
    OvPolylineObjViewInfo* settings = viewInfo();
    if (!settings)
        return false;
    std::vector<double> xyz;
    xyz.reserve(line->GetPolyline()->size() * 3);
    for (const Ov3DPoint& point : *line->GetPolyline()) {
        // The test reads the vertex's own z, also when it is drawn in the plane.
        if (!settings->IsDisplayValue(point.z))
            continue;
        xyz.push_back(point.x);
        xyz.push_back(point.y);
        xyz.push_back(settings->m_bInPlane ? settings->m_dPlaneZ : point.z);
    }
    // Three numbers make one vertex: 12 values are 4 points.
    if (!xyz.empty())
        m_arrays.SetPoints(xyz.data(), qint64(xyz.size() / 3));
    // The limit comes from the object's info, so neither filtered vertices nor a fixed plane
    // changes it.
    FindLimit();
    return true;
}

void OvGl3DPolylineBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    OvPolylineObj* line = polyline();
    if (line)
        SetLimit(line->GetDataObjInfo()->limit);
    else
        SetLimit(Ov3DLimit());
}

void OvGl3DPolylineBuilder::Draw()
{
    OvPolylineObjViewInfo* settings = viewInfo();
    if (!settings || m_arrays.IsEmpty())
        return;
    glLoadName(GLuint(GetUinqueGlName()));
    // Saves the state changed below, the depth function included, so the next object does not
    // inherit it. The matrix and the client arrays have their own push, and the pops at the end
    // run in reverse order.
    glPushAttrib(GL_CURRENT_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);

    // The vertices are relative to the array's origin: the shift is made in double with
    // the camera's exact matrix when it is the current one.
    double current[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, current);
    const double* base = current;
    auto* scene = dynamic_cast<OvGlSceneObjectsMgr*>(GetSceneObjectManager());
    if (const double* exact = scene ? scene->GetCamera()->GetModelViewMatrix() : nullptr) {
        // The comparison is made in float because OpenGL may hold the matrix with less precision
        // than the camera. If any of the 16 elements differs, another transform is in force and
        // the current matrix must be used, or that transform would be lost.
        bool same = true;
        for (int i = 0; i < 16 && same; ++i)
            same = float(current[i]) == float(exact[i]);
        if (same)
            base = exact;
    }
    double ox = 0, oy = 0, oz = 0;
    m_arrays.GetOrigin(ox, oy, oz);
    // OpenGL stores matrices by column, so the origin goes into elements 12 to 14. With origin
    // (1000, 0, 0), a stored vertex (1, 2, 3) stands for the point (1001, 2, 3).
    const double shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, ox, oy, oz, 1};
    double placed[16];
    OvGlCamera::MultMatrix(base, shift, placed);
    glPushMatrix();
    glLoadMatrixd(placed);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_arrays.GetPositions().data());
    const auto count = GLsizei(m_arrays.GetVertexCount());

    glLineWidth(GLfloat(settings->m_nLineWidth));
    // A pattern of 0 or all ones is a solid line; only a real pattern turns stippling on.
    const auto pattern = GLushort(settings->m_nLineStipple);
    if (pattern != 0 && pattern != 0xFFFF) {
        glLineStipple(1, pattern);
        glEnable(GL_LINE_STIPPLE);
    }
    glColor3ub(GLubyte(settings->m_lineColor.red()), GLubyte(settings->m_lineColor.green()),
               GLubyte(settings->m_lineColor.blue()));
    glDrawArrays(GL_LINE_STRIP, 0, count);
    glLineWidth(1);
    if (settings->m_bShowPoints) {
        glColor3ub(GLubyte(settings->m_pointColor.red()), GLubyte(settings->m_pointColor.green()),
                   GLubyte(settings->m_pointColor.blue()));
        glPointSize(GLfloat(settings->m_nPointSize));
        // The dots lie at the depth of the line just drawn: equal depth must pass.
        glDepthFunc(GL_LEQUAL);
        glDrawArrays(GL_POINTS, 0, count);
    }
    glPopClientAttrib();
    glPopMatrix();
    glPopAttrib();
}
