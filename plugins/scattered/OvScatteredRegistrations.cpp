// What the scattered plug-in registers when its library loads: its builders, its
// context-menu agency and its view infos. The run-time classes register with their records.
#include "OvDelaunayTriangle.h"
#include "OvFolderObject.h"
#include "OvGl3DScatteredAttrPointsBuilder.h"
#include "OvGl3DScatteredPointsBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencyScattteredPoints.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsViewinfo.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsFacies.h"
#include "OvScatteredPointsLayers.h"
#include "OvScatteredPointsViewinfo.h"
#include "OvViewInfoFactory.h"

namespace {

const bool s_registered = [] {
    for (qint64 view : {1001, 1002})
        OV_GlBuilder_ClassInit(view, OvScatteredAttrPoints::GetThisClass(),
                               OvGl3DScatteredAttrPointsBuilder::GetThisClass());
    for (qint64 view : {1001, 1002})
        OV_GlBuilder_ClassInit(view, OvScatteredPoints::GetThisClass(), OvGl3DScatteredPointsBuilder::GetThisClass());
    const OvRuntimeClass* const menuClasses[] = {nullptr,
                                                 OvScatteredPoints::GetThisClass(),
                                                 OvScatteredAttrPoints::GetThisClass(),
                                                 OvScatteredPointsLayers::GetThisClass(),
                                                 OvScatteredPointsFacies::GetThisClass(),
                                                 OvDelaunayTriangle::GetThisClass(),
                                                 OvFolderObject::GetThisClass()};
    for (const OvRuntimeClass* data : menuClasses)
        OV_ObjToMenu_ClassInit(data, OvMenuAgencyScattteredPoints::GetThisClass());
    for (qint64 view : {1001, 1002, 1003})
        OV_Viewinfo_ClassInit(OvScatteredPoints::GetThisClass(), OvScatteredPointsViewinfo::GetThisClass(), view);
    for (qint64 view : {1001, 1002, 1003})
        OV_Viewinfo_ClassInit(OvScatteredAttrPoints::GetThisClass(), OvScatteredAttrPointsViewinfo::GetThisClass(),
                              view);
    return true;
}();

} // namespace
