// What the gridding plug-in registers when its library loads: its context-menu agency
// for the objects it grids. The agency and task classes register with their records.
#include "OvMenuAgencyEstimator2D.h"
#include "OvMenuAgencyFactory.h"
#include "OvScatteredPoints.h"
#include "OvSurface.h"
#include "OvTextureSurface.h"

namespace {

const bool s_registered = [] {
    for (const OvRuntimeClass* data : {OvSurface::GetThisClass(), OvTextureSurface::GetThisClass(),
                                       OvScatteredPoints::GetThisClass()})
        OV_ObjToMenu_ClassInit(data, OvMenuAgencyEstimator2D::GetThisClass());
    return true;
}();

} // namespace
