#pragma once

#include "OvThreadEstimator2D.h"

// Gridding by triangulation with linear interpolation: the samples are triangulated
// (Delaunay) and each triangle's plane is written into the nodes it covers. The
// triangulation may be handed over as an object of its own.
class OvThreadTriangulation : public OvThreadEstimator2D
{
    Q_OBJECT

public:
    explicit OvThreadTriangulation(QObject* parent = nullptr);
    ~OvThreadTriangulation() override;

protected:
    std::unique_ptr<OvEstimatorGrid> CreateEstimator() override;
    bool EstimateSurface(OvSurface* surface) override;
};
