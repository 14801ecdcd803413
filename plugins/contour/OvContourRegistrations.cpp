// What the contour plug-in registers when its library loads: its context-menu agency for
// the objects it traces, the contour's view info for the 3D, face and section views, and
// its GL builder for the 3D and face views. The task class registers with its record.
#include "OvContour.h"
#include "OvContourViewInfo.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvGlContourBuilder.h"
#include "OvIrreSurface.h"
#include "OvMenuAgencyContour.h"
#include "OvMenuAgencyFactory.h"
#include "OvSurface.h"
#include "OvTextureSurface.h"
#include "OvTriangleMesh.h"
#include "OvViewInfoFactory.h"

namespace {

const bool s_registered = [] {
    for (const OvRuntimeClass* data : {OvSurface::GetThisClass(), OvTextureSurface::GetThisClass(),
                                       OvTriangleMesh::GetThisClass(), OvIrreSurface::GetThisClass()})
        OV_ObjToMenu_ClassInit(data, OvMenuAgencyContour::GetThisClass());
    for (qint64 view : {1001, 1002, 1003})
        OV_Viewinfo_ClassInit(OvContour::GetThisClass(), OvContourViewInfo::GetThisClass(), view);
    for (qint64 view : {1001, 1002})
        OV_GlBuilder_ClassInit(view, OvContour::GetThisClass(), OvGlContourBuilder::GetThisClass());
    return true;
}();

} // namespace
