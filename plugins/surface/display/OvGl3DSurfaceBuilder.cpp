#include "OvGl3DSurfaceBuilder.h"

#include "OvGlSceneObjectsMgr.h"
#include "OvObjNode.h"
#include "OvSurface.h"
#include "OvSurface3DViewinfo.h"
#include "OvSurfaceInfo.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <limits>
#include <vector>

OV_IMPLEMENT_RUNTIME(OvGl3DSurfaceBuilder, OvGlBuilder, sizeof(OvGl3DSurfaceBuilder))

namespace {

// The stipple of each pen style of the line-pattern box (solid, dash, dot, dash-dot, dash-dot-dot).
GLushort stipplePattern(quint16 penStyle)
{
    switch (penStyle) {
    case 2:
        return 0x0F0F;
    case 3:
        return 0x3333;
    case 4:
        return 0x1C7F;
    case 5:
        return 0x1CCF;
    default:
        return 0xFFFF;
    }
}

} // namespace

OvGl3DSurfaceBuilder::OvGl3DSurfaceBuilder() = default;

OvGl3DSurfaceBuilder::~OvGl3DSurfaceBuilder() = default;

OvSurface* OvGl3DSurfaceBuilder::surface() const
{
    return m_pEmbedNode ? dynamic_cast<OvSurface*>(m_pEmbedNode->GetEmbedObject()) : nullptr;
}

OvSurface3DViewinfo* OvGl3DSurfaceBuilder::viewInfo() const
{
    return m_pEmbedNode ? dynamic_cast<OvSurface3DViewinfo*>(m_pEmbedNode->GetViewInfo(GetWindowID(), GetBridgeID()))
                        : nullptr;
}

bool OvGl3DSurfaceBuilder::Build(OvObjNode* node)
{
    if (!node || !OvGlBuilder::Build(node) || !dynamic_cast<OvSurface*>(node->GetEmbedObject()))
        return false;
    return BuildArrays(node);
}

bool OvGl3DSurfaceBuilder::UpdateRender(OvObjNode* node, bool show)
{
    if (!show)
        return false;
    if (node)
        m_pEmbedNode = node;
    return BuildArrays(m_pEmbedNode);
}

bool OvGl3DSurfaceBuilder::fetchGrid(OvGlGridLevels::Grid& grid, OvGlGridLevels::Geometry& geometry) const
{
    OvSurface* surfaceObj = surface();
    OvSurfaceInfo* info = surfaceObj ? surfaceObj->GetSurfaceObjInfo() : nullptr;
    OvSurface3DViewinfo* settings = viewInfo();
    OvTDataMatrix2D<double> values;
    const qint64 count = info ? qint64(info->colCount) * info->rowCount : 0;
    if (!settings || !surfaceObj->GetGridDataArray(values) || values.cols != info->colCount ||
        values.rows != info->rowCount || count == 0)
        return false;
    const double blank = info->invalidValue;
    const double* data = values.data.get();

    // The z of each node; a node that is not drawn gets no number, which makes it a hole.
    OvTDataMatrix2D<double> lent;
    const double* heights = data;
    double heightsBlank = blank;
    const qint16 mode = settings->m_nZCoordMode;
    if (mode == OvSurface3DViewinfo::eGeometrySurface) {
        OvSurface* parent = surfaceObj->GetGeometrySurface();
        // A geometry surface of another size cannot lend its nodes: the own values stand in.
        if (parent && parent->GetSurfaceObjInfo() && parent->GetGridDataArray(lent) && lent.cols == values.cols &&
            lent.rows == values.rows) {
            heights = lent.data.get();
            heightsBlank = parent->GetSurfaceObjInfo()->invalidValue;
        }
    }
    const bool plane = mode == OvSurface3DViewinfo::eZPlane, borrowed = heights != data;
    // Drawn at their own values, the nodes' heights take the place of the values, which
    // then give the colours too: a large grid needs one array the less.
    double* out = nullptr;
    if (plane || borrowed) {
        grid.heights.reset(new (std::nothrow) double[static_cast<size_t>(count)]);
        out = grid.heights.get();
        if (!out)
            return false;
    } else {
        out = values.data.get();
    }
    const double hole = std::numeric_limits<double>::quiet_NaN();
    // IsDisplayValue's test, read once for the millions of nodes of a large grid.
    const bool hideAbove = settings->IsTransparentLarger(), hideBelow = settings->IsTransparentSmaller();
    const double displayMax = settings->GetDisplayMax(), displayMin = settings->GetDisplayMin();
    const double planeZ = settings->m_dZPlaneCoord;
    double zMin = std::numeric_limits<double>::infinity(), zMax = -zMin;
    for (qint64 i = 0; i < count; ++i) {
        const double v = data[i];
        bool drawn = std::fabs(v - blank) >= 1e-20 && !(hideAbove && v > displayMax) && !(hideBelow && v < displayMin);
        const double z = plane ? planeZ : heights[i];
        if (borrowed && (std::fabs(z - heightsBlank) < 1e-20 || !std::isfinite(z)))
            drawn = false;
        drawn = drawn && std::isfinite(z);
        if (drawn) {
            zMin = std::min(zMin, z);
            zMax = std::max(zMax, z);
        }
        out[i] = drawn ? z : hole;
    }
    if (zMin > zMax)
        zMin = zMax = 0;
    geometry.columns = info->colCount;
    geometry.rows = info->rowCount;
    geometry.x0 = info->xMin;
    geometry.y0 = info->yMin;
    geometry.dx = info->GetColSpace();
    geometry.dy = info->GetRowSpace();
    geometry.blank = blank;
    geometry.zMin = zMin;
    geometry.zMax = zMax;
    geometry.primitive = settings->m_nDisplayType == OvSurface3DViewinfo::ePoints ? OvGlVertexArrays::ePoints
                         : settings->m_nDisplayType == OvSurface3DViewinfo::eFrameLines
                             ? OvGlVertexArrays::eLineStrips
                             : OvGlVertexArrays::eTriangleStrips;
    if (out == values.data.get())
        grid.heights = std::move(values.data);
    else
        grid.values = std::move(values.data);
    return true;
}

namespace {

// A digest of what the levels' geometry is built from: the grid's place, kind and heights.
quint64 geometryKey(const OvGlGridLevels::Geometry& g, const double* heights)
{
    quint64 key = 1469598103934665603ULL;
    const auto mix = [&key](quint64 bits) { key = (key ^ bits) * 1099511628211ULL; };
    const auto mixDouble = [&mix](double v) {
        quint64 bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        mix(bits);
    };
    mix(quint64(g.columns));
    mix(quint64(g.rows));
    mix(quint64(g.primitive));
    mix(quint64(OvGlGridLevels::IsLevelsEnabled()));
    for (double v : {g.x0, g.y0, g.dx, g.dy})
        mixDouble(v);
    for (qint64 i = 0; i < g.columns * g.rows; ++i)
        mixDouble(heights[i]);
    return key;
}

} // namespace

bool OvGl3DSurfaceBuilder::BuildArrays(OvObjNode* node)
{
    OvSurface* grid = node == m_pEmbedNode ? surface() : nullptr;
    OvSurfaceInfo* info = grid ? grid->GetSurfaceObjInfo() : nullptr;
    if (!info) {
        m_levels.Clear();
        m_nGeometryKey = 0;
        return false;
    }
    OvSurface3DViewinfo* settings = viewInfo();
    OvGlGridLevels::Grid values;
    OvGlGridLevels::Geometry geometry;
    if (!settings || !fetchGrid(values, geometry)) {
        m_levels.Clear();
        m_nGeometryKey = 0;
        setLimitInvalid();
        return true;
    }
    const bool drawable = settings->m_nDisplayType >= OvSurface3DViewinfo::ePoints &&
                          settings->m_nDisplayType <= OvSurface3DViewinfo::eFacies;
    const quint64 key = drawable ? geometryKey(geometry, values.heights.get()) : 0;
    if (!drawable) {
        m_levels.Clear();
        m_nGeometryKey = 0;
    } else if (key == m_nGeometryKey && m_levels.GetLevelCount() > 0) {
        m_levels.Recolour(values.colours());
    } else {
        const double blank = geometry.blank;
        const auto fetch = [this](OvGlGridLevels::Grid& again) {
            OvGlGridLevels::Geometry unused;
            return fetchGrid(again, unused);
        };
        const auto paint = [this, blank](OvGlVertexArrays& arrays, const double* colours, qint64 count) {
            if (OvSurface3DViewinfo* current = viewInfo())
                arrays.SetColors(colours, count, *current, blank);
        };
        m_nGeometryKey = m_levels.Reset(geometry, values, fetch, paint) ? key : 0;
    }
    m_nLastZCoordMode = settings->m_nZCoordMode;
    setLimitInvalid();
    FindLimit();
    return true;
}

const OvGlVertexArrays& OvGl3DSurfaceBuilder::GetArrays() const
{
    static const OvGlVertexArrays none;
    const OvGlVertexArrays* finest = m_levels.GetFinest();
    return finest ? *finest : none;
}

void OvGl3DSurfaceBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    OvSurface* grid = surface();
    if (!grid) {
        SetLimit(Ov3DLimit());
        return;
    }
    Ov3DLimit limit = grid->GetDataObjInfo()->limit;
    if (m_nLastZCoordMode == OvSurface3DViewinfo::eGeometrySurface) {
        if (OvSurface* parent = grid->GetGeometrySurface())
            limit = parent->GetDataObjInfo()->limit;
    } else if (m_nLastZCoordMode == OvSurface3DViewinfo::eZPlane) {
        if (OvSurface3DViewinfo* settings = viewInfo()) {
            limit.SetMinZ(settings->m_dZPlaneCoord);
            limit.SetMaxZ(settings->m_dZPlaneCoord);
        }
    }
    SetLimit(limit);
}

void OvGl3DSurfaceBuilder::Draw()
{
    OvSurface3DViewinfo* settings = viewInfo();
    if (!settings || m_levels.GetLevelCount() == 0)
        return;
    auto* scene = dynamic_cast<OvGlSceneObjectsMgr*>(GetSceneObjectManager());
    const OvGlVertexArrays* arrays =
        m_levels.ForFrame(scene && scene->IsCameraMoving(), [scene] {
            if (scene)
                scene->RequestFrame();
        });
    if (!arrays || arrays->IsEmpty())
        return;
    glLoadName(GLuint(GetUinqueGlName()));
    glPushAttrib(GL_POINT_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
    glPointSize(GLfloat(settings->m_nPointSize));
    glLineWidth(GLfloat(settings->m_nLineWidth));
    const GLushort pattern = stipplePattern(settings->m_nLineStyle);
    if (pattern != 0xFFFF) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, pattern);
    }
    drawArrays(*arrays);
    glPopAttrib();
}
