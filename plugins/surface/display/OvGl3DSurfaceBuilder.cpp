#include "OvGl3DSurfaceBuilder.h"

#include "OvObjNode.h"
#include "OvSurface.h"
#include "OvSurface3DViewinfo.h"
#include "OvSurfaceInfo.h"

#include <GL/gl.h>

#include <cmath>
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

bool OvGl3DSurfaceBuilder::BuildArrays(OvObjNode* node)
{
    m_arrays.Clear();
    OvSurface* grid = node == m_pEmbedNode ? surface() : nullptr;
    OvSurfaceInfo* info = grid ? grid->GetSurfaceObjInfo() : nullptr;
    if (!info)
        return false;
    OvSurface3DViewinfo* settings = viewInfo();
    OvTDataMatrix2D<double> values;
    const qint64 count = qint64(info->colCount) * info->rowCount;
    if (!settings || !grid->GetGridDataArray(values) || values.cols != info->colCount ||
        values.rows != info->rowCount || count == 0) {
        setLimitInvalid();
        return true;
    }
    const double blank = info->invalidValue;
    const double* data = values.data.get();

    // The z of each node; a node that is not drawn gets no number, which makes it a hole.
    OvTDataMatrix2D<double> geometry;
    const double* heights = data;
    qint16 mode = settings->m_nZCoordMode;
    if (mode == OvSurface3DViewinfo::eGeometrySurface) {
        OvSurface* parent = grid->GetGeometrySurface();
        // A geometry surface of another size cannot lend its nodes: the own values stand in.
        if (parent && parent->GetGridDataArray(geometry) && geometry.cols == values.cols &&
            geometry.rows == values.rows)
            heights = geometry.data.get();
    }
    std::vector<double> z(static_cast<size_t>(count));
    const double hole = std::numeric_limits<double>::quiet_NaN();
    for (qint64 i = 0; i < count; ++i) {
        const double v = data[i];
        const bool drawn = std::fabs(v - blank) >= 1e-20 && settings->IsDisplayValue(v);
        z[size_t(i)] = !drawn ? hole : mode == OvSurface3DViewinfo::eZPlane ? settings->m_dZPlaneCoord : heights[i];
    }
    const OvGlVertexArrays::EPrimitive primitive =
        settings->m_nDisplayType == OvSurface3DViewinfo::ePoints        ? OvGlVertexArrays::ePoints
        : settings->m_nDisplayType == OvSurface3DViewinfo::eFrameLines ? OvGlVertexArrays::eLineStrips
                                                                        : OvGlVertexArrays::eTriangleStrips;
    const bool drawable = settings->m_nDisplayType >= OvSurface3DViewinfo::ePoints &&
                          settings->m_nDisplayType <= OvSurface3DViewinfo::eFacies;
    if (drawable && m_arrays.SetGrid(z.data(), info->colCount, info->rowCount, info->xMin, info->yMin,
                                     info->GetColSpace(), info->GetRowSpace(), blank, primitive))
        m_arrays.SetColors(data, count, *settings, blank);
    m_nLastZCoordMode = mode;
    setLimitInvalid();
    FindLimit();
    return true;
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
    if (!settings || m_arrays.IsEmpty())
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
    drawArrays(m_arrays);
    glPopAttrib();
}
