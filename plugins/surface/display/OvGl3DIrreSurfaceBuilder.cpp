#include "OvGl3DIrreSurfaceBuilder.h"

#include "OvIrreSurface.h"
#include "OvIrreSurface3DViewinfo.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceInfo.h"
#include "OvObjNode.h"

#include <GL/gl.h>

#include <cmath>
#include <new>
#include <vector>

OV_IMPLEMENT_RUNTIME(OvGl3DIrreSurfaceBuilder, OvGlBuilder, sizeof(OvGl3DIrreSurfaceBuilder))

namespace {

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

bool sameSize(const OvTDataMatrix2D<double>& a, const OvTDataMatrix2D<double>& b)
{
    return a.GetCellCount() > 0 && a.cols == b.cols && a.rows == b.rows;
}

} // namespace

OvGl3DIrreSurfaceBuilder::OvGl3DIrreSurfaceBuilder() = default;

OvGl3DIrreSurfaceBuilder::~OvGl3DIrreSurfaceBuilder() = default;

OvIrreSurface* OvGl3DIrreSurfaceBuilder::surface() const
{
    return m_pEmbedNode ? dynamic_cast<OvIrreSurface*>(m_pEmbedNode->GetEmbedObject()) : nullptr;
}

OvIrreSurface3DViewinfo* OvGl3DIrreSurfaceBuilder::viewInfo() const
{
    return m_pEmbedNode
               ? dynamic_cast<OvIrreSurface3DViewinfo*>(m_pEmbedNode->GetViewInfo(GetWindowID(), GetBridgeID()))
               : nullptr;
}

bool OvGl3DIrreSurfaceBuilder::Build(OvObjNode* node)
{
    if (!node || !OvGlBuilder::Build(node) || !dynamic_cast<OvIrreSurface*>(node->GetEmbedObject()))
        return false;
    return BuildArrays(node);
}

bool OvGl3DIrreSurfaceBuilder::UpdateRender(OvObjNode* node, bool show)
{
    if (!show)
        return false;
    if (node)
        m_pEmbedNode = node;
    return BuildArrays(m_pEmbedNode);
}

bool OvGl3DIrreSurfaceBuilder::BuildArrays(OvObjNode* node)
{
    m_arrays.Clear();
    m_bHasBuiltLimit = false;
    m_eCase = eNoCase;
    OvIrreSurface* irregular = node == m_pEmbedNode ? surface() : nullptr;
    OvIrreSurfaceInfo* info = irregular ? irregular->GetSurfaceObjInfo() : nullptr;
    if (!info)
        return false;
    setLimitInvalid();
    OvIrreSurface3DViewinfo* settings = viewInfo();
    OvIrreSurfaceData data;
    OvTDataMatrix2D<double> x, y, z, v;
    if (!settings || !irregular->GetIrreSurfaceData(data) || !data.GetGridData(x, y, z, v) ||
        v.GetCellCount() == 0)
        return true;
    // A coordinate counts only when its matrix has the values' size.
    const bool hasX = sameSize(x, v), hasY = sameSize(y, v), hasZ = sameSize(z, v);
    m_eCase = hasX && hasY ? eXY : hasX && hasZ ? eXZ : hasY && hasZ ? eYZ : eNoCase;
    const qint16 mode = settings->m_nZCoordMode;
    m_nLastZCoordMode = mode;
    if (m_eCase == eNoCase)
        return true;

    const double blank = info->invalidValue;
    const double plane = settings->m_dZPlaneCoord;
    const bool ownZ = mode == OvIrreSurface3DViewinfo::eGeometrySurface && hasX && hasY && hasZ;
    const bool onPlane = mode == OvIrreSurface3DViewinfo::eZPlane ||
                         (mode == OvIrreSurface3DViewinfo::eGeometrySurface && !ownZ);
    const qint64 count = qint64(v.GetCellCount());
    std::vector<double> xyz;
    std::vector<quint8> drawn;
    try {
        xyz.resize(size_t(count) * 3);
        drawn.resize(size_t(count));
    } catch (const std::bad_alloc&) {
        return true;
    }
    const double* X = hasX ? x.data.get() : nullptr;
    const double* Y = hasY ? y.data.get() : nullptr;
    const double* Z = hasZ ? z.data.get() : nullptr;
    const double* V = v.data.get();
    for (qint64 i = 0; i < count; ++i) {
        const double value = V[i];
        // Stations a line lacks hold the data's fill value: holes like blank nodes.
        drawn[size_t(i)] = std::fabs(value - blank) >= 1e-20 && value != v.invalidValue &&
                           settings->IsDisplayValue(value);
        const double free = onPlane ? plane : value;
        double* p = &xyz[size_t(i) * 3];
        if (ownZ) {
            p[0] = X[i];
            p[1] = Y[i];
            p[2] = Z[i];
        } else if (m_eCase == eXY) {
            p[0] = X[i];
            p[1] = Y[i];
            p[2] = free;
        } else if (m_eCase == eXZ) {
            p[0] = X[i];
            p[1] = free;
            p[2] = Z[i];
        } else {
            p[0] = free;
            p[1] = Y[i];
            p[2] = Z[i];
        }
    }

    // The box: the extent on the data's own axes, the value range or the plane on the free one.
    const Ov3DLimit& extent = info->limit;
    double low[3] = {extent.GetMinX(), extent.GetMinY(), extent.GetMinZ()};
    double high[3] = {extent.GetMaxX(), extent.GetMaxY(), extent.GetMaxZ()};
    if (!ownZ) {
        const int freeAxis = m_eCase == eXY ? 2 : m_eCase == eXZ ? 1 : 0;
        low[freeAxis] = onPlane ? plane : info->dataMin;
        high[freeAxis] = onPlane ? plane : info->dataMax;
    }
    m_builtLimit.SetLimit(low[0], low[1], low[2], high[0], high[1], high[2]);
    m_bHasBuiltLimit = true;

    const OvGlVertexArrays::EPrimitive primitive =
        settings->m_nDisplayType == OvIrreSurface3DViewinfo::ePoints        ? OvGlVertexArrays::ePoints
        : settings->m_nDisplayType == OvIrreSurface3DViewinfo::eFrameLines ? OvGlVertexArrays::eLineStrips
                                                                            : OvGlVertexArrays::eTriangleStrips;
    const bool drawable = settings->m_nDisplayType >= OvIrreSurface3DViewinfo::ePoints &&
                          settings->m_nDisplayType <= OvIrreSurface3DViewinfo::eFacies;
    if (drawable && m_arrays.SetMesh(xyz.data(), drawn.data(), v.cols, v.rows, primitive))
        m_arrays.SetColors(V, count, *settings, blank);
    FindLimit();
    return true;
}

void OvGl3DIrreSurfaceBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    OvIrreSurface* irregular = surface();
    if (!irregular || !irregular->GetSurfaceObjInfo() || !viewInfo()) {
        SetLimit(Ov3DLimit());
        return;
    }
    SetLimit(m_bHasBuiltLimit ? m_builtLimit : irregular->GetDataObjInfo()->limit);
}

void OvGl3DIrreSurfaceBuilder::Draw()
{
    OvIrreSurface3DViewinfo* settings = viewInfo();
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
