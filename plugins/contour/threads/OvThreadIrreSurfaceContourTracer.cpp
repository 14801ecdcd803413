/*
 * Contours an irregular surface in index space and then places the curves in real coordinates. The
 * snapshot copies the surface's data, blank value, extent and range. In the worker, traceLevels
 * expands the data into matrices of equal indexing, turns absent cells into blanks, runs the grid
 * tracer on the values and interpolates x and y along the edge each curve point lies on. The z of
 * a point is its level's value.
 */
#include "OvThreadIrreSurfaceContourTracer.h"

#include "Ov3DPolyline.h"
#include "OvContourCurveData.h"
#include "OvContourGridData.h"
#include "OvContourGridTracer.h"
#include "OvContourSnapshot.h"
#include "OvContourLevel.h"
#include "OvIrreSurface.h"
#include "OvIrreSurfaceInfo.h"

#include <algorithm>
#include <cmath>
#include <memory>

OvThreadIrreSurfaceContourTracer::OvThreadIrreSurfaceContourTracer(QObject* parent) : OvContourTracerThread(parent)
{
    SetThreadName(tr("Tracing Contour"));
    SetDescription(QStringLiteral("Tracing irregular surface contour and create contour object."));
}

OvThreadIrreSurfaceContourTracer::~OvThreadIrreSurfaceContourTracer() = default;

bool OvThreadIrreSurfaceContourTracer::takeSnapshot(OvObject* source)
{
    auto* surface = dynamic_cast<OvIrreSurface*>(source);
    OvIrreSurfaceInfo* info = surface ? surface->GetSurfaceObjInfo() : nullptr;
    if (!info || !surface->GetIrreSurfaceData(m_data))
        return false;
    m_blank = info->invalidValue;
    m_extent = info->limit;
    m_valueMin = info->dataMin;
    m_valueMax = info->dataMax;
    return true;
}

bool OvThreadIrreSurfaceContourTracer::traceLevels(OvContourCurveData& curves)
{
    emit sigProcessPercent(0, tr("Inintial data..."));
    OvTDataMatrix2D<double> xs, ys, zs, values;
    if (!m_data.GetGridData(xs, ys, zs, values) || !values.data || values.GetCellCount() == 0)
        return false;
    // A station missing from a line holds the fill value: it is no node.
    const size_t cells = values.GetCellCount();
    // Has to run before the check for valid nodes and before the tracer, which both know m_blank
    // but not the fill value.
    for (size_t k = 0; k < cells; ++k) {
        if (values.data[k] == m_data.fillValue)
            values.data[k] = m_blank;
    }
    if (!OvContourHasValidNode(values.data.get(), cells, m_blank, OvContourGridData::kBlankTolerance)) {
        reportNoValidValue();
        return false;
    }
    if (std::fabs(m_valueMax - m_valueMin) < 1e-20)
        return false;
    emit sigProcessPercent(1, tr("tracing contour..."));
    OvContourGridTracer tracer;
    tracer.isInterrupted = [this] { return interrupted(); };
    tracer.levelsDone = [this](int done, int count) {
        emit sigProcessPercent(int(100u * unsigned(done) / unsigned(count)),
                               tr("tracing contour curves, %1 of %2").arg(done).arg(count));
    };
    const int columns = int(values.cols), rows = int(values.rows);
    std::vector<OvContourGridTracer::LevelCurves> levels;
    if (!tracer.Run(values.data.get(), columns, rows, m_blank, m_valueMin, m_valueMax, m_levels, levels))
        return false;
    // The coordinate matrices are indexed with the columns and rows of the values, so their sizes
    // must agree. If they do not, no point is placed and the levels are added without lines.
    const bool placed = xs.GetCellCount() == cells && ys.GetCellCount() == cells;
    auto known = [this](double v) { return v != m_data.fillValue && std::isfinite(v); };
    for (size_t k = 0; k < levels.size(); ++k) {
        auto* level = new OvContourLevel;
        level->value = m_levels[k];
        curves.AddLevel(level);
        for (const OvCurveDrawArray& curve : levels[k]) {
            auto line = std::make_unique<Ov3DPolyline>();
            for (const OvContourIndexPoint& p : curve.points) {
                if (!placed)
                    break;
                // The point lies on the edge from node (i, j) along i or along j.
                const int i = std::clamp(int(std::floor(p.x)), 0, columns - 1);
                const int j = std::clamp(int(std::floor(p.y)), 0, rows - 1);
                // A point (2.25, 5) gives i = 2, j = 5, ti = 0.25 and tj = 0, so it lies a quarter
                // of the way from node (2, 5) to (3, 5). A point (4, 1.5) lies halfway from (4, 1)
                // to (4, 2).
                const double ti = p.x - i, tj = p.y - j;
                const bool alongI = tj == 0.0;
                // The limit keeps the second end inside the matrix for a point on the last column
                // or row.
                const int i2 = alongI ? std::min(i + 1, columns - 1) : i;
                const int j2 = alongI ? j : std::min(j + 1, rows - 1);
                const double t = alongI ? ti : tj;
                const double x0 = xs.At(quint32(i), quint32(j)), y0 = ys.At(quint32(i), quint32(j));
                const double x1 = xs.At(quint32(i2), quint32(j2)), y1 = ys.At(quint32(i2), quint32(j2));
                // The far end matters only when the point is off the first node, so a point
                // exactly on a node beside a gap is kept.
                if (!known(x0) || !known(y0) || (t != 0.0 && (!known(x1) || !known(y1))))
                    continue;
                // With t = 0 the far end is left out of the sum, because zero times an infinite or
                // NaN coordinate would spoil the result.
                line->emplace_back(t == 0.0 ? x0 : x0 + t * (x1 - x0), t == 0.0 ? y0 : y0 + t * (y1 - y0),
                                   level->value);
            }
            // A line that lost all its points is freed by its unique_ptr; release passes on only
            // lines that have some.
            if (!line->empty())
                level->polylines.push_back(line.release());
        }
    }
    return true;
}
