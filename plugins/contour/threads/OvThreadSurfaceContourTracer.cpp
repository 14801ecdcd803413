/*
 * Contours a regular grid directly, without making triangles. The snapshot holds a copy of the
 * grid and its value range; traceLevels rejects grids that are all blank or flat, lets the grid
 * tracer find the curves in index units, and scales them by the grid's origin and spacing. Curves
 * come back in the order of m_levels, so one index serves both lists.
 */
#include "OvThreadSurfaceContourTracer.h"

#include "Ov3DPolyline.h"
#include "OvContourCurveData.h"
#include "OvContourGridData.h"
#include "OvContourGridTracer.h"
#include "OvContourLevel.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"

#include <cmath>

OvThreadSurfaceContourTracer::OvThreadSurfaceContourTracer(QObject* parent) : OvContourTracerThread(parent)
{
    SetThreadName(tr("Tracing Grid Contour"));
    SetDescription(QStringLiteral("Tracing contour and create contour object."));
}

OvThreadSurfaceContourTracer::~OvThreadSurfaceContourTracer() = default;

bool OvThreadSurfaceContourTracer::takeSnapshot(OvObject* source)
{
    auto* surface = dynamic_cast<OvSurface*>(source);
    if (!surface || !m_grid.Take(*surface))
        return false;
    // Read after Take has accepted the surface. The value range comes from the snapshot, so it
    // belongs to the same copy as the values.
    m_extent = surface->GetDataObjInfo()->limit;
    m_valueMin = m_grid.valueMin;
    m_valueMax = m_grid.valueMax;
    return true;
}

bool OvThreadSurfaceContourTracer::traceLevels(OvContourCurveData& curves)
{
    emit sigProcessPercent(0, tr("Inintial data..."));
    // Every node blank: say so, whatever range the surface records.
    if (!OvContourHasValidNode(m_grid.values.data(), m_grid.values.size(), m_grid.blank,
                               OvContourGridData::kBlankTolerance)) {
        reportNoValidValue();
        return false;
    }
    // A grid of one value has no contour.
    if (std::fabs(m_valueMax - m_valueMin) < 1e-20)
        return false;
    emit sigProcessPercent(1, tr("tracing contour..."));
    OvContourGridTracer tracer;
    tracer.isInterrupted = [this] { return interrupted(); };
    tracer.levelsDone = [this](int done, int count) {
        // With 3 of 8 levels done this reports 37, as the division drops the fraction.
        emit sigProcessPercent(int(100u * unsigned(done) / unsigned(count)),
                               tr("tracing contour curves, %1 of %2").arg(done).arg(count));
    };
    std::vector<OvContourGridTracer::LevelCurves> levels;
    if (!tracer.Run(m_grid.values.data(), int(m_grid.columns), int(m_grid.rows), m_grid.blank, m_valueMin,
                    m_valueMax, m_levels, levels))
        return false;
    for (size_t k = 0; k < levels.size(); ++k) {
        auto* level = new OvContourLevel;
        level->value = m_levels[k];
        // Added before its curves are looked at, so a level without curves still appears in the
        // contour, unlike in the triangle mesh tracer.
        curves.AddLevel(level);
        for (const OvCurveDrawArray& curve : levels[k]) {
            if (curve.points.empty())
                continue;
            auto* line = new Ov3DPolyline;
            line->reserve(curve.points.size());
            // Indices are fractional and count from the grid's origin: with xMin = 1000 and dx =
            // 25, p.x = 2.5 becomes 1062.5.
            for (const OvContourIndexPoint& p : curve.points)
                line->emplace_back(m_grid.xMin + p.x * m_grid.dx, m_grid.yMin + p.y * m_grid.dy, level->value);
            level->polylines.push_back(line);
        }
    }
    return true;
}
