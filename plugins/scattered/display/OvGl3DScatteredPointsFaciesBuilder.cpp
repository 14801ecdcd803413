/*
 * Triangulates the attribute points of a parent object and draws the sides of the triangles as
 * lines. The embedded facies object supplies only its type and the parent's id; points, limit and
 * colour settings come from the parent's node. For the XY type, makeNodes copies the points into
 * m_vecNodes, the triangulation fills m_mapTriangles from them, and DrawFaciesXY compiles the
 * list. The builder owns the nodes and the triangles, and keeps them until the next build or its
 * own end.
 */
#include "OvGl3DScatteredPointsFaciesBuilder.h"

#include "OvDataObjectInfo.h"
#include "OvObjNode.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsViewinfo.h"
#include "OvScatteredGlList.h"
#include "OvScatteredPointNode.h"
#include "OvScatteredPointTriangle.h"
#include "OvScatteredPointsFacies.h"
#include "OvThreadPointsTriangulation.h"
#include "OvViewsManager.h"

#include <GL/gl.h>

OV_IMPLEMENT_RUNTIME(OvGl3DScatteredPointsFaciesBuilder, OvGlBuilder, sizeof(OvGl3DScatteredPointsFaciesBuilder))

OvGl3DScatteredPointsFaciesBuilder::OvGl3DScatteredPointsFaciesBuilder() = default;

OvGl3DScatteredPointsFaciesBuilder::~OvGl3DScatteredPointsFaciesBuilder()
{
    ClearMesh();
}

bool OvGl3DScatteredPointsFaciesBuilder::Build(OvObjNode* node)
{
    // Cleared before anything can fail, so a failed build does not go on claiming the list of an
    // earlier one.
    m_bHasList = false;
    if (!node || !OvGlBuilder::Build(node))
        return false;
    auto* facies = dynamic_cast<OvScatteredPointsFacies*>(node->GetEmbedObject());
    if (!facies)
        return false;
    switch (facies->GetFaciesType()) {
    case 1:
        return BuildFaciesXY(node);
    case 2:
        return BuildFaciesXZ(node);
    case 3:
        return BuildFaciesYZ(node);
    default:
        return false;
    }
}

bool OvGl3DScatteredPointsFaciesBuilder::UpdateRender(OvObjNode* node, bool show)
{
    return show && Build(node ? node : m_pEmbedNode);
}

OvObjNode* OvGl3DScatteredPointsFaciesBuilder::parentNode() const
{
    auto* facies = m_pEmbedNode ? dynamic_cast<OvScatteredPointsFacies*>(m_pEmbedNode->GetEmbedObject()) : nullptr;
    OvViewsManager* views = GetViewsManager();
    // The parent is looked up by id each time and no pointer to it is kept, so a null result has
    // to be expected whenever it cannot be found.
    return facies && views ? views->GetDataObjNode(facies->GetParentObjID()) : nullptr;
}

// Each entry of axes names the source coordinate, 0 to 2, that goes to x, y and z in turn. With
// {0, 2, 1}, the point (10, 20, 30) becomes (10, 30, 20).
bool OvGl3DScatteredPointsFaciesBuilder::makeNodes(const int axes[3])
{
    // The old mesh goes first, even if the parent then turns out to have no points.
    ClearMesh();
    OvObjNode* parent = parentNode();
    auto* points = parent ? dynamic_cast<OvScatteredAttrPoints*>(parent->GetEmbedObject()) : nullptr;
    std::vector<OvNDPoint> read;
    if (!points || !points->GetScatteredPoints(read))
        return false;
    m_vecNodes.reserve(read.size());
    for (size_t i = 0; i < read.size(); ++i) {
        const OvNDPoint& p = read[i];
        const double xyz[3] = {p.x, p.y, p.z};
        // Starts from a full copy, so only the coordinates change and the point's other values go
        // along with it.
        OvNDPoint moved = p;
        moved.SetXYZ(xyz[axes[0]], xyz[axes[1]], xyz[axes[2]]);
        auto* node = new OvScatteredPointNode(moved);
        // The id is the point's position in the order read, which is also its index in m_vecNodes.
        node->id = qint64(i);
        m_vecNodes.push_back(node);
    }
    return true;
}

bool OvGl3DScatteredPointsFaciesBuilder::BuildFaciesXY(OvObjNode*)
{
    const int axes[3] = {0, 1, 2};
    if (!makeNodes(axes))
        return false;
    OvObjNode* parent = parentNode();
    // No checks are needed here: makeNodes succeeds only if this same parent exists and holds
    // attribute points.
    auto* points = static_cast<OvScatteredAttrPoints*>(parent->GetEmbedObject());
    OvThreadPointsTriangulation triangulation;
    triangulation.m_pNodes = &m_vecNodes;
    triangulation.m_pTriangles = &m_mapTriangles;
    // The parent's limit fits the nodes as it stands because the XY axes leave the coordinates in
    // their original order.
    triangulation.m_limit = points->GetDataObjInfo()->limit;
    // Called directly, so it runs to its end here and the triangles are ready before they are
    // drawn.
    triangulation.run();
    DrawFaciesXY(parent);
    FindLimit();
    return true;
}

bool OvGl3DScatteredPointsFaciesBuilder::BuildFaciesXZ(OvObjNode*)
{
    const int axes[3] = {0, 2, 1};
    return makeNodes(axes);
}

bool OvGl3DScatteredPointsFaciesBuilder::BuildFaciesYZ(OvObjNode*)
{
    const int axes[3] = {1, 2, 0};
    return makeNodes(axes);
}

void OvGl3DScatteredPointsFaciesBuilder::DrawFaciesXY(OvObjNode* parent)
{
    auto* settings =
        dynamic_cast<OvScatteredAttrPointsViewinfo*>(parent->GetViewInfo(GetWindowID(), GetBridgeID()));
    // The parent's settings decide the drawing; without them nothing is compiled and m_bHasList
    // stays false.
    if (!settings)
        return;
    const Ov3DLimit& limit = static_cast<OvScatteredAttrPoints*>(parent->GetEmbedObject())->GetDataObjInfo()->limit;
    OvScatteredGlList list(limit.GetMinX(), limit.GetMinY(), limit.GetMinZ());
    glBegin(GL_LINES);
    const bool single = settings->IsUseSingleColor();
    // A single colour is set once and stays current for every vertex that follows; otherwise each
    // vertex sets its own by z.
    if (single) {
        const QColor c = settings->GetSingleColor();
        glColor3ub(quint8(c.red()), quint8(c.green()), quint8(c.blue()));
    }
    for (const auto& entry : m_mapTriangles) {
        OvScatteredPointTriangle* t = entry.second;
        OvScatteredPointNode* p[3] = {t->GetPoint1(), t->GetPoint2(), t->GetPoint3()};
        if (!p[0] || !p[1] || !p[2])
            continue;
        if (!settings->IsDisplayValue(p[0]->GetZ()) || !settings->IsDisplayValue(p[1]->GetZ()) ||
            !settings->IsDisplayValue(p[2]->GetZ()))
            continue;
        // Read in pairs, these indices are the sides 0-1, 1-2 and 2-0. A side shared by two
        // triangles is sent twice.
        for (int k : {0, 1, 1, 2, 2, 0}) {
            if (!single) {
                unsigned char r = 0, g = 0, b = 0;
                settings->GetRGBColor(p[k]->GetZ(), r, g, b);
                glColor3ub(r, g, b);
            }
            list.Vertex(p[k]->GetX(), p[k]->GetY(), p[k]->GetZ());
        }
    }
    glEnd();
    list.Finish(*this);
    m_bHasList = true;
}

void OvGl3DScatteredPointsFaciesBuilder::ClearMesh()
{
    // Triangles point to the nodes, so they are deleted while the nodes still exist.
    for (auto& entry : m_mapTriangles)
        delete entry.second;
    m_mapTriangles.clear();
    for (OvScatteredPointNode* node : m_vecNodes)
        delete node;
    m_vecNodes.clear();
}

void OvGl3DScatteredPointsFaciesBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    // The facies object has no extent of its own to report, so the box is that of the parent's
    // points, and invalid once the parent is gone.
    OvObjNode* parent = parentNode();
    if (!parent) {
        Ov3DLimit invalid;
        invalid.SetLimitToIvalid();
        SetLimit(invalid);
    } else if (auto* points = dynamic_cast<OvScatteredAttrPoints*>(parent->GetEmbedObject())) {
        SetLimit(points->GetDataObjInfo()->limit);
    }
}

void OvGl3DScatteredPointsFaciesBuilder::Draw()
{
    // Loaded ahead of the list, so a selection hit reports this object.
    glLoadName(GLuint(GetUinqueGlName()));
    OvGlBuilder::Draw();
}
