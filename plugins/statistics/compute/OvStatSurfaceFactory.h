#pragma once

#include "OvObject.h"
#include "OvRowBands.h"
#include "OvTDataMatrix2D.h"

class OvStatSurfaceParam;
class OvSurface;

// Attribute and curvature surfaces of a regular surface. Each generator makes a new
// surface on the source's geometry (owned by the caller) or answers null; the source is
// only read. The computations also work on bare value matrices, row bands in parallel.
class OvStatSurfaceFactory : public OvObject
{
public:
    enum ECurvatureType {
        Contour = 0,
        Curvedness = 1,
        Dip = 2,
        Gaussian = 3,
        Maximum = 4,
        Mean = 5,
        Minimum = 6,
        MostNegative = 7,
        MostPositive = 8,
        ShapeIndex = 9,
        Strike = 10
    };
    enum EAttribute { AttrDip, AttrDipAzimuth, AttrStrike, AttrLambertian, AttrThrowMap, AttrLocalVariability,
                      AttrSecondDerivative };
    enum EComputeResult { Computed, Cancelled, NoMemory };

    OvStatSurfaceFactory();
    ~OvStatSurfaceFactory() override;

    // Called between row bands while a generator runs; false cancels it (null result).
    void SetProgress(OvRowBands::Progress progress) { m_progress = std::move(progress); }

    OvSurface* CreateDipSurface(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* CreateDipAzimuthSurface(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* CreateStrikeSurface(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* CreateLambertianSurface(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* CreateThrowMapSurface(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* CreateLocalVariabilitySurface(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* CreateSecondDerivativeSurface(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* CreateCurvatureSurface(ECurvatureType kind, OvSurface* source, const OvStatSurfaceParam* param);

    // The result nodes of source (blank value sourceBlank) into result, which gets the
    // source's size and the default blank value.
    static EComputeResult ComputeAttribute(EAttribute kind, const OvTDataMatrix2D<double>& source, double sourceBlank,
                                           const OvStatSurfaceParam& param, OvTDataMatrix2D<double>& result,
                                           const OvRowBands::Progress& progress = OvRowBands::Progress());
    static EComputeResult ComputeCurvature(ECurvatureType kind, const OvTDataMatrix2D<double>& source,
                                           double sourceBlank, const OvStatSurfaceParam& param,
                                           OvTDataMatrix2D<double>& result,
                                           const OvRowBands::Progress& progress = OvRowBands::Progress());

private:
    OvSurface* createAttribute(EAttribute kind, OvSurface* source, const OvStatSurfaceParam* param);
    template <class Compute>
    OvSurface* generate(OvSurface* source, const OvStatSurfaceParam* param, Compute compute);

    OvRowBands::Progress m_progress;
};
