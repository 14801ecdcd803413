#pragma once

#include "OvObject.h"
#include "OvRowBands.h"
#include "OvTDataMatrix2D.h"

class OvStatSurfaceParam;
class OvSurface;

// Window statistics (mean, median, minimum, maximum) and 3 x 3 gradient kernels of a
// regular surface. Each filter makes a new surface on the source's geometry, owned by
// the caller, or answers null; the source is only read.
class OvFilterSurfaceFactory : public OvObject
{
public:
    enum EFilter { Mean, Median, Min, Max, RobertsA, RobertsB, PrewittEWKernel, PrewittNSKernel, SobelEWKernel,
                   SobelNSKernel };

    OvFilterSurfaceFactory();
    ~OvFilterSurfaceFactory() override;

    // Called between row bands while a filter runs; false cancels it (null result).
    void SetProgress(OvRowBands::Progress progress) { m_progress = std::move(progress); }

    OvSurface* MeanFilter(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* MedianFilter(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* MinFilter(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* MaxFilter(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* RobertCrossGraFilterA(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* RobertCrossGraFilterB(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* PrewittEW(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* PrewittNS(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* SobelEW(OvSurface* source, const OvStatSurfaceParam* param);
    OvSurface* SobelNS(OvSurface* source, const OvStatSurfaceParam* param);

    // The filtered nodes of source (blank value sourceBlank) into result, which gets the
    // source's size and the default blank value; false when cancelled or out of memory.
    static bool Compute(EFilter filter, const OvTDataMatrix2D<double>& source, double sourceBlank,
                        const OvStatSurfaceParam& param, OvTDataMatrix2D<double>& result,
                        const OvRowBands::Progress& progress = OvRowBands::Progress());

private:
    OvSurface* filter(EFilter kind, OvSurface* source, const OvStatSurfaceParam* param);

    OvRowBands::Progress m_progress;
};
