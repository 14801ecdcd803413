/*
 * Grids scattered samples onto a surface by triangulating them and interpolating linearly inside
 * each triangle. CreateEstimator supplies the linear estimator, and EstimateSurface goes on only
 * if it finds that type again, since it needs its parameter and its InterpolateTriangle. The
 * samples are filtered into one point list, triangulated, and written triangle by triangle into a
 * matrix that is stored in the surface at the end. Triangle corners are indices into that list, so
 * its order must not change between the two steps.
 */
#include "OvThreadTriangulation.h"

#include "OvDelaunayTracer.h"
#include "OvDelaunayTriangle.h"
#include "OvDelaunayTriangleInfo.h"
#include "OvEstLinearTriangulation.h"
#include "OvEventsLog.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"

#include <cmath>
#include <vector>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

OvThreadTriangulation::OvThreadTriangulation(QObject* parent) : OvThreadEstimator2D(parent) {}

OvThreadTriangulation::~OvThreadTriangulation() = default;

std::unique_ptr<OvEstimatorGrid> OvThreadTriangulation::CreateEstimator()
{
    return std::make_unique<OvEstLinearTriangulation>();
}

bool OvThreadTriangulation::EstimateSurface(OvSurface* surface)
{
    if (!surface || !GetSampleList())
        return false;
    auto* estimator = dynamic_cast<OvEstLinearTriangulation*>(GetEstimator());
    if (!estimator)
        return false;
    estimator->SetSurface(surface);
    const auto* param = dynamic_cast<const OvEstLinearTriangulationParam*>(estimator->GetParameter());
    if (!param)
        return false;
    emit sigProcessMessage(tr("Ready to griding"));
    emit sigProcessMessage(tr("Creating Delaunay Triangle..."));

    auto delaunay = std::make_unique<OvDelaunayTriangle>();
    delaunay->SetID(OvObject::CreateUniqueID());
    delaunay->SetName(param->delaunayObjectName.isEmpty() ? param->outputName + QStringLiteral("_Delaunay")
                                                          : param->delaunayObjectName);
    std::vector<Ov3DPoint> points;
    points.reserve(GetSampleList()->size());
    for (const OvEstimatorSample<Ov3DPoint>& s : *GetSampleList()) {
        // A sample whose z is within 1e-20 of the invalid value is left out. For a value such as
        // -9999 this is in effect an exact match, because neighbouring doubles there are much
        // further apart than 1e-20.
        if (!(std::fabs(param->originalInvalidValue - s.point.z) < 1e-20))
            points.push_back(s.point);
    }
    delaunay->SetScatteredPoint(points);
    emit sigProcessPercent(0, tr("Estimating"));

    int lastPercent = 0;
    // The percentage is cut to a whole number and sent only when it changes: with 5000 triangles,
    // k = 1024 gives 102400 / 5000 = 20. A count of zero gives 0 instead of a division by zero.
    const auto progress = [&](quint64 k, quint64 count) {
        const int percent = count ? static_cast<int>(100 * k / count) : 0;
        if (percent != lastPercent) {
            lastPercent = percent;
            emit sigProcessPercent(percent, QString());
        }
    };

    OvTDataMatrix2D<double> matrix;
    if (!CreateMatrix(surface, matrix))
        return false;
    // Under an anisotropy the triangulation is made where distances across the angle
    // are stretched by 1 / ratio; the planes are those of the samples themselves.
    std::vector<OvIndexTriangle> triangles;
    bool triangulated;
    // Ratio 1 with angle 0 would leave the points as they are, so no copy is made for it.
    if (param->anisotropyRatio == 1.0 && param->anisotropyAngle == 0.0) {
        triangulated = OvDelaunayTracer().Triangulate(points, triangles);
    } else {
        // The angle is in degrees. Each point is turned so that its first coordinate runs along
        // the angle and its second across it, and the second is divided by the ratio: with angle 0
        // and ratio 2, (4, 6) becomes (4, 3).
        const double a = param->anisotropyAngle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
        std::vector<Ov3DPoint> stretched;
        stretched.reserve(points.size());
        // One stretched point is made for each sample, in the same order, so the indices found
        // here are also valid in points.
        for (const Ov3DPoint& p : points)
            stretched.emplace_back(p.x * c + p.y * s, (-p.x * s + p.y * c) / param->anisotropyRatio, p.z);
        triangulated = OvDelaunayTracer().Triangulate(stretched, triangles);
    }
    if (!triangulated) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Fail to allocate memory for gridding %1.").arg(param->outputName));
        return false;
    }
    const size_t count = triangles.size();
    for (size_t k = 0; k < count; ++k) {
        // The low ten bits of k are zero once in 1024 triangles, starting with the first, which
        // keeps the stop check and the progress report out of most passes.
        if ((k & 1023) == 0) {
            if (isInterruptionRequested())
                return false;
            progress(k, count);
        }
        const OvIndexTriangle& t = triangles[k];
        estimator->InterpolateTriangle(points[t.v[0]], points[t.v[1]], points[t.v[2]], matrix);
    }

    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    if (auto* dinfo = dynamic_cast<OvDelaunayTriangleInfo*>(delaunay->GetDataObjInfo())) {
        info->dataMax = dinfo->dataMax;
        info->dataMin = dinfo->dataMin;
        info->limit = dinfo->limit;
    }
    // The name is copied now because release() below may empty the pointer, and the last message
    // still needs it.
    const QString delaunayName = delaunay->GetName();
    // Handed over only while the run is wanted: a cancelled run adds nothing.
    const bool delaunayAdded = param->createDelaunayObject && HandOverCreatedObject(delaunay.release());
    // The surface keeps the samples' value range and extent; nodes outside every triangle of the
    // samples have no value, told with the hand-over.
    if (StoreMatrix(surface, matrix, false, [](quint64 blank) {
            return tr("%1 left blank: they lie outside the triangles of the samples. Keep the grid within the "
                      "samples, or grid them by a method that reaches beyond them.")
                .arg(OvEstimatorGrid::NodesText(blank));
        }))
        return true;
    // This covers both a triangulation that was not asked for and one whose hand-over failed: in
    // either case the run has added nothing.
    if (!delaunayAdded) {
        OutputValuesNotStored(tr("Gridding"), surface->GetName());
        return false;
    }
    // The triangulation is in the project already: the user is told it stands alone.
    OutputEventsLog(OvEventsLog::eCritical,
                    tr("Gridding: the values of [%1] could not be stored; only its triangulation [%2] was added.")
                        .arg(surface->GetName(), delaunayName));
    return false;
}
