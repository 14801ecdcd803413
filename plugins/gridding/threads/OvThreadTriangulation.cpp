#include "OvThreadTriangulation.h"

#include "Ov3DTriangle.h"
#include "OvDelaunayTriangle.h"
#include "OvDelaunayTriangleInfo.h"
#include "OvEstLinearTriangulation.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Writes every triangle of the set; the vertices are mapped back to sample
// coordinates by toSample. False when the run was asked to stop.
template <class Map>
bool writeTriangles(OvThreadTriangulation* thread, const OvEstLinearTriangulation& estimator,
                    const Ov3DTriangleSet& triangles, OvTDataMatrix2D<double>& matrix, Map toSample,
                    const std::function<void(quint64, quint64)>& progress)
{
    const quint64 count = triangles.size();
    quint64 k = 0;
    for (const Ov3DTriangle& t : triangles) {
        if ((k & 1023) == 0) {
            if (thread->isInterruptionRequested())
                return false;
            progress(k, count);
        }
        estimator.InterpolateTriangle(toSample(t.GetVertex(0)->GetPoint()), toSample(t.GetVertex(1)->GetPoint()),
                                      toSample(t.GetVertex(2)->GetPoint()), matrix);
        ++k;
    }
    return true;
}
} // namespace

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
        if (!(std::fabs(param->originalInvalidValue - s.point.z) < 1e-20))
            points.push_back(s.point);
    }
    delaunay->SetScatteredPoint(points);
    emit sigProcessPercent(0, tr("Estimating"));

    int lastPercent = 0;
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
    bool completed;
    if (param->anisotropyRatio == 1.0 && param->anisotropyAngle == 0.0) {
        completed = writeTriangles(this, *estimator, *delaunay->GetTriangles(), matrix,
                                   [](const Ov3DPoint& p) { return p; }, progress);
    } else {
        // Triangulated where distances across the angle are stretched by 1 / ratio; the
        // planes are those of the samples, so vertices are mapped back before writing.
        const double a = param->anisotropyAngle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
        const double ratio = param->anisotropyRatio;
        std::vector<Ov3DPoint> stretched;
        stretched.reserve(points.size());
        for (const Ov3DPoint& p : points)
            stretched.emplace_back(p.x * c + p.y * s, (-p.x * s + p.y * c) / ratio, p.z);
        OvDelaunayTriangle anisotropic;
        anisotropic.SetScatteredPoint(stretched);
        completed = writeTriangles(
            this, *estimator, *anisotropic.GetTriangles(), matrix,
            [&](const Ov3DPoint& p) {
                const double v = p.y * ratio;
                return Ov3DPoint(p.x * c - v * s, p.x * s + v * c, p.z);
            },
            progress);
    }
    if (!completed)
        return false;

    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    if (auto* dinfo = dynamic_cast<OvDelaunayTriangleInfo*>(delaunay->GetDataObjInfo())) {
        info->dataMax = dinfo->dataMax;
        info->dataMin = dinfo->dataMin;
        info->limit = dinfo->limit;
    }
    if (param->createDelaunayObject)
        HandOverCreatedObject(delaunay.release());
    // The surface keeps the samples' value range and extent.
    return StoreMatrix(surface, matrix, false);
}
