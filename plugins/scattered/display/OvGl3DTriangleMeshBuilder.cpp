/*
 * Walks the triangles of a mesh once and compiles their sides into a display list of separate
 * lines. Build checks the node and leaves the work to BuildDisplayList, which takes the bounds
 * from the mesh info and the colours and display range from the view info. FindLimit runs after
 * the list is handed over and passes the mesh bounds on to the builder.
 */
#include "OvGl3DTriangleMeshBuilder.h"

#include "Ov3DObjectViewinfo.h"
#include "OvObjNode.h"
#include "OvScatteredGlList.h"
#include "OvScatteredPointNode.h"
#include "OvScatteredPointTriangle.h"
#include "OvTriangleMesh.h"
#include "OvTriangleMeshInfo.h"

#include <GL/gl.h>

#include <cmath>

OV_IMPLEMENT_RUNTIME(OvGl3DTriangleMeshBuilder, OvGlBuilder, sizeof(OvGl3DTriangleMeshBuilder))

OvGl3DTriangleMeshBuilder::OvGl3DTriangleMeshBuilder() = default;

OvGl3DTriangleMeshBuilder::~OvGl3DTriangleMeshBuilder() = default;

bool OvGl3DTriangleMeshBuilder::Build(OvObjNode* node)
{
    if (!node || !OvGlBuilder::Build(node) || !dynamic_cast<OvTriangleMesh*>(node->GetEmbedObject()))
        return false;
    return BuildDisplayList(node);
}

bool OvGl3DTriangleMeshBuilder::UpdateRender(OvObjNode* node, bool show)
{
    return show && Build(node ? node : m_pEmbedNode);
}

bool OvGl3DTriangleMeshBuilder::BuildDisplayList(OvObjNode* node)
{
    // Reset before the checks, so a build that stops at them reports no sides.
    m_nSides = 0;
    auto* mesh = node ? dynamic_cast<OvTriangleMesh*>(node->GetEmbedObject()) : nullptr;
    auto* info = mesh ? dynamic_cast<OvTriangleMeshInfo*>(mesh->GetDataObjInfo()) : nullptr;
    auto* settings = info ? dynamic_cast<Ov3DObjectViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()))
                          : nullptr;
    // Each lookup depends on the one before, so a non-null settings also proves mesh and info.
    if (!settings)
        return false;
    const Ov3DLimit& limit = info->limit;
    const double range = limit.GetMaxZ() - limit.GetMinZ();
    const bool ranged = std::fabs(range) > 1e-20;
    OvScatteredGlList list(limit.GetMinX(), limit.GetMinY(), limit.GetMinZ());
    glBegin(GL_LINES);
    glColor3ub(255, 255, 255);
    for (const auto& entry : *mesh->GetTriangle()) {
        OvScatteredPointTriangle* t = entry.second;
        OvScatteredPointNode* p[3] = {t->GetPoint1(), t->GetPoint2(), t->GetPoint3()};
        if (!p[0] || !p[1] || !p[2])
            continue;
        bool shown = true;
        // One hidden vertex is enough to turn shown false for the whole triangle.
        for (OvScatteredPointNode* v : p)
            shown = shown && settings->IsDisplayValue(v->GetZ());
        if (!shown)
            continue;
        unsigned char rgb[3][3] = {};
        for (int i = 0; i < 3 && ranged; ++i)
            settings->GetRGBColor(p[i]->GetZ(), rgb[i][0], rgb[i][1], rgb[i][2]);
        // GL_LINES takes vertices in pairs: 0-1, 1-2, 2-0. Triangles do not share sides here, so
        // two neighbours with a common side send and count 6, not 5.
        const int order[6] = {0, 1, 1, 2, 2, 0};
        for (int k : order) {
            glColor3ub(rgb[k][0], rgb[k][1], rgb[k][2]);
            list.Vertex(p[k]->GetX(), p[k]->GetY(), p[k]->GetZ());
        }
        m_nSides += 3;
    }
    // The line block must be closed first, because Finish pops the matrix and ends the list, which
    // OpenGL rejects between glBegin and glEnd.
    glEnd();
    list.Finish(*this);
    FindLimit();
    return true;
}

void OvGl3DTriangleMeshBuilder::FindLimit()
{
    // Without a node the previous limit stays; a node with another kind of object gets an invalid
    // one.
    if (!m_pEmbedNode)
        return;
    Ov3DLimit limit;
    if (auto* mesh = dynamic_cast<OvTriangleMesh*>(m_pEmbedNode->GetEmbedObject()))
        limit = mesh->GetDataObjInfo()->limit;
    else
        limit.SetLimitToIvalid();
    SetLimit(limit);
}

void OvGl3DTriangleMeshBuilder::Draw()
{
    glLoadName(GLuint(GetUinqueGlName()));
    OvGlBuilder::Draw();
}
