/*
 * Compiles a Delaunay triangulation into a display list and draws its vertices separately at each
 * redraw. Build checks the node and hands it to BuildDisplayList, which sends either unique edges
 * or whole triangles and then updates the limit. The triangulation comes from the node, while the
 * settings come from the view info of the builder's embedded node for its window and bridge.
 * Visibility, colour and edge length are judged by a vertex's own z even when the drawing is
 * flattened to one plane.
 */
#include "OvGl3DDelaunayBuilder.h"

#include "OvDelaunayTriangle.h"
#include "OvDelaunayTriangleInfo.h"
#include "OvDelaunayTriangleViewinfo.h"
#include "OvObjNode.h"
#include "OvScatteredGlList.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

OV_IMPLEMENT_RUNTIME(OvGl3DDelaunayBuilder, OvGlBuilder, sizeof(OvGl3DDelaunayBuilder))

namespace {

OvDelaunayTriangleViewinfo* viewInfoOf(OvDataObjBuilder* builder)
{
    OvObjNode* node = builder->GetEmbedNode();
    return node ? dynamic_cast<OvDelaunayTriangleViewinfo*>(
                      node->GetViewInfo(builder->GetWindowID(), builder->GetBridgeID()))
                : nullptr;
}

OvDelaunayTriangle* delaunayOf(OvObjNode* node)
{
    auto* delaunay = node ? dynamic_cast<OvDelaunayTriangle*>(node->GetEmbedObject()) : nullptr;
    // The info is checked here as well, so callers that get a triangulation back can use
    // GetDataObjInfo() without testing it.
    return delaunay && dynamic_cast<OvDelaunayTriangleInfo*>(delaunay->GetDataObjInfo()) ? delaunay : nullptr;
}

// The colour of a vertex: the single colour, else by z over a usable range, else black.
void colourOf(const OvDelaunayTriangleViewinfo& settings, bool ranged, double z, unsigned char* rgb)
{
    rgb[0] = rgb[1] = rgb[2] = 0;
    if (settings.IsUseSingleColor()) {
        const QColor c = settings.GetSingleColor();
        rgb[0] = quint8(c.red());
        rgb[1] = quint8(c.green());
        rgb[2] = quint8(c.blue());
    } else if (ranged) {
        settings.GetRGBColor(z, rgb[0], rgb[1], rgb[2]);
    }
}

} // namespace

OvGl3DDelaunayBuilder::OvGl3DDelaunayBuilder() = default;

OvGl3DDelaunayBuilder::~OvGl3DDelaunayBuilder() = default;

bool OvGl3DDelaunayBuilder::Build(OvObjNode* node)
{
    if (!node || !OvGlBuilder::Build(node) || !dynamic_cast<OvDelaunayTriangle*>(node->GetEmbedObject()))
        return false;
    return BuildDisplayList(node);
}

bool OvGl3DDelaunayBuilder::UpdateRender(OvObjNode* node, bool show)
{
    // A null node means the embedded one. With show false nothing is rebuilt and the result is
    // false.
    return show && Build(node ? node : m_pEmbedNode);
}

bool OvGl3DDelaunayBuilder::BuildDisplayList(OvObjNode* node)
{
    // Reset before the checks, so a build that stops below reports no elements instead of the
    // previous count.
    m_nElements = 0;
    OvDelaunayTriangle* delaunay = delaunayOf(node);
    OvDelaunayTriangleViewinfo* settings = delaunay ? viewInfoOf(this) : nullptr;
    if (!settings)
        return false;
    const std::vector<OvIndexTriangle>& triangles = delaunay->GetIndexTriangles();
    const std::vector<Ov3DPoint>& points = delaunay->GetPoints();
    const Ov3DLimit& limit = delaunay->GetDataObjInfo()->limit;
    // A triangulation with equal lowest and highest z has no range to spread colours over;
    // colourOf then leaves black unless a single colour is set.
    const bool ranged = std::fabs(limit.GetMaxZ() - limit.GetMinZ()) > 1e-20;
    // Flattening changes only the z that is sent. tooLong below still gets the original z values,
    // so switching the plane on does not change which edges are hidden.
    auto drawnZ = [settings](const Ov3DPoint& p) { return settings->m_bInPlane ? settings->m_dPlaneZ : p.z; };
    auto tooLong = [settings](const Ov3DPoint& a, const Ov3DPoint& b) {
        return settings->IsEdgeTooLong(a.x, a.y, a.z, b.x, b.y, b.z);
    };
    OvScatteredGlList list(limit.GetMinX(), limit.GetMinY(), limit.GetMinZ());
    unsigned char rgb[3];
    if (settings->m_nDisplayType == OvDelaunayTriangleViewinfo::eFrameLines) {
        glLineWidth(GLfloat(settings->m_nLineWidth));
        glLineStipple(1, settings->m_nLineStipple);
        std::vector<std::pair<quint32, quint32>> edges;
        edges.reserve(triangles.size() * 3);
        for (const OvIndexTriangle& t : triangles) {
            // The smaller index goes first, so an edge shared by two triangles gives the same pair
            // whichever way each one runs round it.
            for (int k = 0; k < 3; ++k)
                edges.emplace_back(std::min(t.v[k], t.v[(k + 1) % 3]), std::max(t.v[k], t.v[(k + 1) % 3]));
        }
        // std::unique removes only neighbouring duplicates, hence the sort. Triangles (0,1,2) and
        // (2,1,3) give six pairs; 1-2 occurs twice, so five lines remain.
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        glBegin(GL_LINES);
        for (const auto& e : edges) {
            const Ov3DPoint& a = points[e.first];
            const Ov3DPoint& b = points[e.second];
            // One hidden end is enough to drop the whole edge. Skipped edges are not counted in
            // m_nElements.
            if (!settings->IsDisplayValue(a.z) || !settings->IsDisplayValue(b.z) || tooLong(a, b))
                continue;
            for (const Ov3DPoint* p : {&a, &b}) {
                colourOf(*settings, ranged, p->z, rgb);
                glColor3ub(rgb[0], rgb[1], rgb[2]);
                list.Vertex(p->x, p->y, drawnZ(*p));
            }
            ++m_nElements;
        }
        glEnd();
    } else if (settings->m_nDisplayType == OvDelaunayTriangleViewinfo::eFacies) {
        glBegin(GL_TRIANGLES);
        for (const OvIndexTriangle& t : triangles) {
            // The indices are used unchecked, so each must be below the number of points.
            const Ov3DPoint* p[3] = {&points[t.v[0]], &points[t.v[1]], &points[t.v[2]]};
            bool shown = true;
            // A single hidden vertex or overlong side removes the whole triangle, since a facies
            // cannot be drawn in part.
            for (int k = 0; k < 3; ++k)
                shown = shown && settings->IsDisplayValue(p[k]->z) && !tooLong(*p[k], *p[(k + 1) % 3]);
            if (!shown)
                continue;
            // The normal is worked out from the original z, so a flattened triangulation is still
            // shaded by its relief.
            double v[3][3];
            for (int k = 0; k < 3; ++k) {
                v[k][0] = p[k]->x;
                v[k][1] = p[k]->y;
                v[k][2] = p[k]->z;
            }
            double normal[3];
            norm(v[0], v[1], v[2], normal);
            // The sign of the normal depends on the order of the vertices. Turning downward ones
            // over, for example (0, 0, -1) to (0, 0, 1), lights neighbouring triangles alike
            // whatever their winding.
            if (normal[2] < 0) {
                for (double& c : normal)
                    c = -c;
            }
            for (int k = 0; k < 3; ++k) {
                colourOf(*settings, ranged, p[k]->z, rgb);
                glColor3ub(rgb[0], rgb[1], rgb[2]);
                glNormal3d(normal[0], normal[1], normal[2]);
                list.Vertex(p[k]->x, p[k]->y, drawnZ(*p[k]));
            }
            ++m_nElements;
        }
        glEnd();
    }
    // Reached for other display types too: they send no elements, but the list is still finished
    // and the build succeeds.
    list.Finish(*this);
    FindLimit();
    return true;
}

void OvGl3DDelaunayBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    Ov3DLimit limit;
    auto* delaunay = dynamic_cast<OvDelaunayTriangle*>(m_pEmbedNode->GetEmbedObject());
    OvDelaunayTriangleViewinfo* settings = delaunay ? viewInfoOf(this) : nullptr;
    if (!settings) {
        limit.SetLimitToIvalid();
    } else {
        limit = delaunay->GetDataObjInfo()->limit;
        // The box must follow the flattened drawing, so lowest and highest z both become the
        // plane's z while x and y keep their extent.
        if (settings->m_bInPlane)
            limit.SetLimit(limit.GetMinX(), limit.GetMinY(), settings->m_dPlaneZ, limit.GetMaxX(), limit.GetMaxY(),
                           settings->m_dPlaneZ);
    }
    SetLimit(limit);
}

void OvGl3DDelaunayBuilder::Draw()
{
    // The name is loaded before either part is drawn, so in selection mode the list and the vertex
    // points report the same object.
    glLoadName(GLuint(GetUinqueGlName()));
    OvGlBuilder::Draw();
    DrawVertexPoints();
}

// Settings are read afresh at each redraw, so showing the points or changing their size needs no
// new display list. The edge length limit plays no part here: a vertex whose edges are all hidden
// still shows.
void OvGl3DDelaunayBuilder::DrawVertexPoints()
{
    OvDelaunayTriangle* delaunay = delaunayOf(m_pEmbedNode);
    OvDelaunayTriangleViewinfo* settings = delaunay ? viewInfoOf(this) : nullptr;
    if (!settings || !settings->m_bShowPoints)
        return;
    const Ov3DLimit& limit = delaunay->GetDataObjInfo()->limit;
    const bool ranged = std::fabs(limit.GetMaxZ() - limit.GetMinZ()) > 1e-20;
    // Saves the point size and the current colour, both changed below, so that they do not leak
    // into whatever is drawn next.
    glPushAttrib(GL_POINT_BIT | GL_CURRENT_BIT);
    glPushMatrix();
    glTranslated(limit.GetMinX(), limit.GetMinY(), limit.GetMinZ());
    glPointSize(GLfloat(settings->m_nPointSize));
    glBegin(GL_POINTS);
    unsigned char rgb[3];
    for (const Ov3DPoint& p : delaunay->GetPoints()) {
        if (!settings->IsDisplayValue(p.z))
            continue;
        colourOf(*settings, ranged, p.z, rgb);
        glColor3ub(rgb[0], rgb[1], rgb[2]);
        // Coordinates are sent relative to the lowest corner and the translation above puts them
        // back. With a lowest x of 500000, a point at 500012.5 is sent as 12.5, which keeps its
        // decimals in single precision. The plane's z is shifted the same way, so it ends up where
        // it should.
        glVertex3d(p.x - limit.GetMinX(), p.y - limit.GetMinY(),
                   (settings->m_bInPlane ? settings->m_dPlaneZ : p.z) - limit.GetMinZ());
    }
    glEnd();
    glPopMatrix();
    glPopAttrib();
}
