/*
 * Traces contours through a triangle network. The snapshot fills either m_mesh, from a mesh
 * object, or m_grid, from a surface; in the second case traceLevels first builds m_mesh from the
 * grid. Each level is then traced into its own slot, and the slots become contour levels in the
 * order of m_levels. The mesh and the grid values are emptied on the way, so each run needs a new
 * snapshot.
 */
#include "OvThreadContourTracer.h"

#include "Ov3DPolyline.h"
#include "OvContourCurveData.h"
#include "OvContourLevel.h"
#include "OvContourLevelRunner.h"
#include "OvContourMesh.h"
#include "Ov3DObjectInfo.h"
#include "OvContourMeshTracer.h"
#include "OvSurface.h"
#include "OvTriangleMesh.h"


OvThreadContourTracer::OvThreadContourTracer(QObject* parent) : OvContourTracerThread(parent)
{
    SetThreadName(tr("Tracing Contour"));
    SetDescription(QStringLiteral("Tracing contour and create contour object."));
}

OvThreadContourTracer::~OvThreadContourTracer() = default;

bool OvThreadContourTracer::takeSnapshot(OvObject* source)
{
    auto* object = dynamic_cast<Ov3DObject*>(source);
    if (!object || !object->Get3DDataObjInfo())
        return false;
    m_extent = object->GetDataObjInfo()->limit;
    m_valueMin = object->Get3DDataObjInfo()->dataMin;
    m_valueMax = object->Get3DDataObjInfo()->dataMax;
    // The mesh is copied here, since the GUI may change its network while the thread runs.
    if (auto* mesh = dynamic_cast<OvTriangleMesh*>(source))
        return m_mesh.BuildFromMesh(*mesh);
    if (auto* surface = dynamic_cast<OvSurface*>(source))
        return m_grid.Take(*surface);
    return false;
}

bool OvThreadContourTracer::traceLevels(OvContourCurveData& curves)
{
    emit sigProcessPercent(0, tr("Creating Triangle Mesh..."));
    // Empty grid values mean that the source was a mesh, which m_mesh already holds.
    if (!m_grid.values.empty()) {
        if (!OvContourHasValidNode(m_grid.values.data(), m_grid.values.size(), m_grid.blank,
                                   OvContourMesh::kBlankTolerance)) {
            reportNoValidValue();
            return false;
        }
        const bool built = m_mesh.BuildFromGrid(
            m_grid.values.data(), m_grid.columns, m_grid.rows, m_grid.xMin, m_grid.yMin, m_grid.dx, m_grid.dy,
            m_grid.blank, [this](int stage) {
                emit sigProcessPercent(0, stage == 1 ? tr("Create Edges.") : tr("Create triangles."));
            });
        // Swapping with a temporary frees the memory, which clear() need not do. The grid's
        // columns count stays and is read further down.
        std::vector<double>().swap(m_grid.values);
        if (!built)
            return false;
    }
    emit sigProcessPercent(0, tr("Tracing contour..."));
    const int count = int(m_levels.size());
    // Sized before the run, so a level's callback writes only its own element and the order in
    // which levels finish does not matter.
    std::vector<std::vector<std::vector<Ov3DPoint>>> traced(m_levels.size());
    const bool done = OvRunContourLevels(
        count, 0, [&](int k) { traced[size_t(k)] = OvContourMeshTracer(m_mesh).TraceLevel(m_levels[size_t(k)]); },
        [this] { return interrupted(); },
        [this, count](int finished) { emit sigProcessPercent(finished * 100 / count, QString()); });
    // Still above zero after the values were freed, which tells a mesh built here from one copied
    // from the source.
    if (m_grid.columns > 0)
        emit sigProcessPercent(0, tr("Removing triangle mesh."));
    // Comes before the test of done, so a stopped run gives up its mesh too.
    m_mesh.Clear();
    if (!done)
        return false;
    for (size_t k = 0; k < traced.size(); ++k) {
        // A level no triangle crosses is left out.
        if (traced[k].empty())
            continue;
        auto* level = new OvContourLevel;
        level->value = m_levels[k];
        for (auto& points : traced[k]) {
            auto* line = new Ov3DPolyline;
            line->assign(points.begin(), points.end());
            level->polylines.push_back(line);
        }
        curves.AddLevel(level);
    }
    return true;
}
