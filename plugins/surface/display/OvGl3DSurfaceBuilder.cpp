#include "OvGl3DSurfaceBuilder.h"

#include "OvObjNode.h"
#include "OvSurface.h"
#include "OvSurface3DViewinfo.h"
#include "OvSurfaceInfo.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <limits>

OV_IMPLEMENT_RUNTIME(OvGl3DSurfaceBuilder, OvGlBuilder, sizeof(OvGl3DSurfaceBuilder))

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
        bool drawn = std::fabs(v - blank) >= 1e-20 && std::isfinite(v) && !(hideAbove && v > displayMax) &&
                     !(hideBelow && v < displayMin);
        const double z = plane ? planeZ : heights[i];
        if (borrowed && std::fabs(z - heightsBlank) < 1e-20)
            drawn = false;
        // The picture holds heights in single precision: one past it (or no number) is a hole.
        drawn = drawn && std::fabs(z) <= FLT_MAX;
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
    geometry.primitive = primitiveOf(settings->m_nDisplayType);
    if (out == values.data.get())
        grid.heights = std::move(values.data);
    else
        grid.values = std::move(values.data);
    return true;
}

OvGlSurfaceLevelsBuilder::NodesSource OvGl3DSurfaceBuilder::nodesSource() const
{
    NodesSource source;
    OvSurface* grid = surface();
    OvSurfaceInfo* info = grid ? grid->GetSurfaceObjInfo() : nullptr;
    OvSurface3DViewinfo* settings = viewInfo();
    if (!info || !settings)
        return source;
    source << grid->GetID() << qint64(grid->GetValuesStamp()) << qint64(info->colCount) << qint64(info->rowCount)
           << info->xMin << info->yMin << info->GetColSpace() << info->GetRowSpace() << info->invalidValue;
    OvSurface* parent = settings->m_nZCoordMode == OvSurface3DViewinfo::eGeometrySurface ? grid->GetGeometrySurface()
                                                                                          : nullptr;
    if (OvSurfaceInfo* lender = parent ? parent->GetSurfaceObjInfo() : nullptr)
        source << parent->GetID() << qint64(parent->GetValuesStamp()) << qint64(lender->colCount)
               << qint64(lender->rowCount) << lender->invalidValue;
    addDisplaySettings(source);
    return source;
}

std::shared_ptr<const OvGlGridLevels::Grid> OvGl3DSurfaceBuilder::readAgain() const
{
    auto values = std::make_shared<OvGlGridLevels::Grid>();
    OvGlGridLevels::Geometry geometry;
    if (!isShown(nodesSource()) || !fetchGrid(*values, geometry))
        return nullptr;
    return values;
}

bool OvGl3DSurfaceBuilder::BuildArrays(OvObjNode* node)
{
    OvSurface* grid = node == m_pEmbedNode ? surface() : nullptr;
    if (!grid || !grid->GetSurfaceObjInfo()) {
        clearLevels();
        return false;
    }
    OvSurface3DViewinfo* settings = viewInfo();
    if (!settings) {
        clearLevels();
        setLimitInvalid();
        return true;
    }
    // Nodes where they were: only the colours change, and the values are not read again.
    const NodesSource source = nodesSource();
    if (!recolourLevels(source)) {
        auto values = std::make_shared<OvGlGridLevels::Grid>();
        OvGlGridLevels::Geometry geometry;
        if (!fetchGrid(*values, geometry)) {
            clearLevels();
            setLimitInvalid();
            return true;
        }
        m_drawnZMin = geometry.zMin;
        m_drawnZMax = geometry.zMax;
        showLevels(geometry, std::move(values), source);
    }
    m_nLastZCoordMode = settings->m_nZCoordMode;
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
    // A range past what the picture holds (a grid saved with values of 1e300, or infinite ones)
    // gives way to the nodes drawn; with none drawn it stays as it is, and the scene leaves its
    // height out.
    if (!(std::fabs(limit.GetMinZ()) <= FLT_MAX && std::fabs(limit.GetMaxZ()) <= FLT_MAX) && !GetArrays().IsEmpty()) {
        limit.SetMinZ(m_drawnZMin);
        limit.SetMaxZ(m_drawnZMax);
    }
    SetLimit(limit);
}
