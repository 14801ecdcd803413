/*
 * Turns the coordinate and value matrices of an irregular surface into a mesh for the levels of
 * detail of the base class. BuildArrays first compares a key of the object and its settings with
 * the one shown: when they are equal only the colours are redone, otherwise fetchMesh reads the
 * data, places the nodes and works out the box. The levels can ask for the same mesh later through
 * readAgain, which goes through fetchMesh too. The case and box of the last full read stay in
 * members, where FindLimit finds the box.
 */
#include "OvGl3DIrreSurfaceBuilder.h"

#include "OvIrreSurface.h"
#include "OvIrreSurface3DViewinfo.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceInfo.h"
#include "OvObjNode.h"

#include <algorithm>
#include <cmath>
#include <new>

OV_IMPLEMENT_RUNTIME(OvGl3DIrreSurfaceBuilder, OvGlBuilder, sizeof(OvGl3DIrreSurfaceBuilder))

namespace {

bool sameSize(const OvTDataMatrix2D<double>& a, const OvTDataMatrix2D<double>& b)
{
    // Two empty matrices do not match, so a coordinate without cells counts as absent.
    return a.GetCellCount() > 0 && a.cols == b.cols && a.rows == b.rows;
}

} // namespace

OvGl3DIrreSurfaceBuilder::OvGl3DIrreSurfaceBuilder() = default;

OvGl3DIrreSurfaceBuilder::~OvGl3DIrreSurfaceBuilder() = default;

OvIrreSurface* OvGl3DIrreSurfaceBuilder::surface() const
{
    // Looked up at each call instead of being kept; null when no node is embedded or its object is
    // of another kind, which callers must test.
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

bool OvGl3DIrreSurfaceBuilder::fetchMesh(OvGlGridLevels::Grid& mesh, OvGlGridLevels::Geometry& geometry,
                                         ECase& meshCase, Ov3DLimit& box) const
{
    meshCase = eNoCase;
    OvIrreSurface* irregular = surface();
    OvIrreSurfaceInfo* info = irregular ? irregular->GetSurfaceObjInfo() : nullptr;
    OvIrreSurface3DViewinfo* settings = viewInfo();
    OvIrreSurfaceData data;
    OvTDataMatrix2D<double> x, y, z, v;
    // The order matters: a non-null info proves that irregular is non-null too, and the matrices
    // are filled only after both reads succeed.
    if (!info || !settings || !irregular->GetIrreSurfaceData(data) || !data.GetGridData(x, y, z, v) ||
        v.GetCellCount() == 0)
        return false;
    // A coordinate counts only when its matrix has the values' size.
    const bool hasX = sameSize(x, v), hasY = sameSize(y, v), hasZ = sameSize(z, v);
    // The first fitting pair wins: data with all three coordinates is eXY, and its z then matters
    // only in the geometry mode. With x alone there is no case and nothing is drawn.
    meshCase = hasX && hasY ? eXY : hasX && hasZ ? eXZ : hasY && hasZ ? eYZ : eNoCase;
    if (meshCase == eNoCase)
        return false;

    const double blank = info->invalidValue;
    const double plane = settings->m_dZPlaneCoord;
    const qint16 mode = settings->m_nZCoordMode;
    const bool ownZ = mode == OvIrreSurface3DViewinfo::eGeometrySurface && hasX && hasY && hasZ;
    // The geometry mode falls back to the plane when one of the coordinates is missing. In the
    // remaining modes both flags are false and the value itself goes on the free axis.
    const bool onPlane = mode == OvIrreSurface3DViewinfo::eZPlane ||
                         (mode == OvIrreSurface3DViewinfo::eGeometrySurface && !ownZ);
    const qint64 count = qint64(v.GetCellCount());
    // With nothrow a mesh too large for memory gives null and a false result instead of an
    // exception; a million nodes take 24 MB for the coordinates alone.
    mesh.xyz.reset(new (std::nothrow) double[size_t(count) * 3]);
    mesh.drawn.reset(new (std::nothrow) quint8[size_t(count)]);
    if (!mesh.xyz || !mesh.drawn)
        return false;
    const double* X = hasX ? x.data.get() : nullptr;
    const double* Y = hasY ? y.data.get() : nullptr;
    const double* Z = hasZ ? z.data.get() : nullptr;
    const double* V = v.data.get();
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    bool any = false;
    for (qint64 i = 0; i < count; ++i) {
        const double value = V[i];
        // Stations a line lacks hold the data's fill value: holes like blank nodes.
        const bool drawn = std::fabs(value - blank) >= 1e-20 && value != v.invalidValue &&
                           settings->IsDisplayValue(value);
        // A hidden node keeps its slot and is only flagged, so index i means the same node in xyz,
        // drawn and the values.
        mesh.drawn[size_t(i)] = drawn;
        const double free = onPlane ? plane : value;
        double* p = &mesh.xyz[size_t(i) * 3];
        if (ownZ) {
            p[0] = X[i];
            p[1] = Y[i];
            p[2] = Z[i];
        } else if (meshCase == eXY) {
            p[0] = X[i];
            p[1] = Y[i];
            p[2] = free;
        } else if (meshCase == eXZ) {
            p[0] = X[i];
            p[1] = free;
            p[2] = Z[i];
        } else {
            p[0] = free;
            p[1] = Y[i];
            p[2] = Z[i];
        }
        // Holes and non-finite points must not stretch the corners. The first node sets both: x =
        // 500 and then 480 gives low 480 and high 500, where a start from 0 would leave low at 0.
        if (drawn && std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2])) {
            for (int k = 0; k < 3; ++k) {
                low[k] = any ? std::min(low[k], p[k]) : p[k];
                high[k] = any ? std::max(high[k], p[k]) : p[k];
            }
            any = true;
        }
    }

    // The box: the extent on the data's own axes, the value range or the plane on the free one.
    const Ov3DLimit& extent = info->limit;
    double boxLow[3] = {extent.GetMinX(), extent.GetMinY(), extent.GetMinZ()};
    double boxHigh[3] = {extent.GetMaxX(), extent.GetMaxY(), extent.GetMaxZ()};
    if (!ownZ) {
        // The free axis is the one the case does not name. For a section with x and z, values from
        // 2 to 9 make the box run from 2 to 9 in y; a plane at 5 makes it flat at 5.
        const int freeAxis = meshCase == eXY ? 2 : meshCase == eXZ ? 1 : 0;
        boxLow[freeAxis] = onPlane ? plane : info->dataMin;
        boxHigh[freeAxis] = onPlane ? plane : info->dataMax;
    }
    box.SetLimit(boxLow[0], boxLow[1], boxLow[2], boxHigh[0], boxHigh[1], boxHigh[2]);

    geometry.mesh = true;
    geometry.columns = v.cols;
    geometry.rows = v.rows;
    geometry.blank = blank;
    // The levels get the corners of the nodes drawn, the view gets the box made from the info.
    // With no node drawn these corners stay 0.
    for (int k = 0; k < 3; ++k) {
        geometry.boxLow[k] = low[k];
        geometry.boxHigh[k] = high[k];
    }
    geometry.primitive = primitiveOf(settings->m_nDisplayType);
    // v gives up its array here, so its sizes are taken before and v.data must not be read
    // afterwards.
    mesh.values = std::move(v.data);
    return true;
}

OvGlSurfaceLevelsBuilder::NodesSource OvGl3DIrreSurfaceBuilder::nodesSource() const
{
    NodesSource source;
    OvIrreSurface* irregular = surface();
    OvIrreSurfaceInfo* info = irregular ? irregular->GetSurfaceObjInfo() : nullptr;
    if (!info)
        return source;
    const Ov3DLimit& extent = info->limit;
    // Whatever fetchMesh reads from the info has to be in this key. A field left out could change
    // while the key stays equal, and the old nodes would only be recoloured.
    source << irregular->GetID() << qint64(irregular->GetValuesStamp()) << info->invalidValue << extent.GetMinX()
           << extent.GetMinY() << extent.GetMinZ() << extent.GetMaxX() << extent.GetMaxY() << extent.GetMaxZ()
           << info->dataMin << info->dataMax;
    addDisplaySettings(source);
    return source;
}

std::shared_ptr<const OvGlGridLevels::Grid> OvGl3DIrreSurfaceBuilder::readAgain() const
{
    auto mesh = std::make_shared<OvGlGridLevels::Grid>();
    OvGlGridLevels::Geometry geometry;
    ECase meshCase = eNoCase;
    Ov3DLimit box;
    // The key is tested first, so a surface that has changed costs no read and its nodes do not
    // mix with levels built from the earlier state.
    if (!isShown(nodesSource()) || !fetchMesh(*mesh, geometry, meshCase, box))
        return nullptr;
    return mesh;
}

bool OvGl3DIrreSurfaceBuilder::BuildArrays(OvObjNode* node)
{
    // surface() and viewInfo() look only at m_pEmbedNode, so any other node counts as having no
    // surface.
    OvIrreSurface* irregular = node == m_pEmbedNode ? surface() : nullptr;
    if (!irregular || !irregular->GetSurfaceObjInfo()) {
        m_bHasBuiltLimit = false;
        m_eCase = eNoCase;
        clearLevels();
        return false;
    }
    setLimitInvalid();
    OvIrreSurface3DViewinfo* settings = viewInfo();
    // Nodes where they were: only the colours change, the data is not read again and the
    // case and box stay.
    const NodesSource source = nodesSource();
    if (settings && recolourLevels(source)) {
        FindLimit();
        return true;
    }
    // Reset before the read, so that after a failed one FindLimit does not hand out the box of an
    // earlier build.
    m_bHasBuiltLimit = false;
    m_eCase = eNoCase;
    auto mesh = std::make_shared<OvGlGridLevels::Grid>();
    OvGlGridLevels::Geometry geometry;
    Ov3DLimit box;
    if (settings)
        m_nLastZCoordMode = settings->m_nZCoordMode;
    // Having nothing to draw is no failure: the levels are emptied and the result is still true.
    // False is kept for a missing surface or info.
    if (!settings || !fetchMesh(*mesh, geometry, m_eCase, box)) {
        clearLevels();
        FindLimit();
        return true;
    }
    m_builtLimit = box;
    m_bHasBuiltLimit = true;
    showLevels(geometry, std::move(mesh), source);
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
    // Without a built box the data's own limit stands in, so the object still has an extent when
    // no mesh could be made.
    SetLimit(m_bHasBuiltLimit ? m_builtLimit : irregular->GetDataObjInfo()->limit);
}
