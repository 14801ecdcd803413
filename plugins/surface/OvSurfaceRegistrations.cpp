// What the surface plug-in registers when its library loads: its builders, its
// context-menu agency and its view infos. The task classes register with their records.
#include "OvDelaunayTriangle.h"
#include "OvFolderObject.h"
#include "OvGl3DSurfaceBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvIrreSurface.h"
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencySurface.h"
#include "OvSurface.h"
#include "OvSurface3DViewinfo.h"
#include "OvTextureSurface.h"
#include "OvViewInfoFactory.h"

namespace {

const bool s_registered = [] {
    for (qint64 view : {1001, 1002})
        OV_GlBuilder_ClassInit(view, OvSurface::GetThisClass(), OvGl3DSurfaceBuilder::GetThisClass());
    const OvRuntimeClass* const menuClasses[] = {nullptr,
                                                 OvFolderObject::GetThisClass(),
                                                 OvSurface::GetThisClass(),
                                                 OvDelaunayTriangle::GetThisClass(),
                                                 OvTextureSurface::GetThisClass(),
                                                 OvIrreSurface::GetThisClass()};
    for (const OvRuntimeClass* data : menuClasses)
        OV_ObjToMenu_ClassInit(data, OvMenuAgencySurface::GetThisClass());
    for (qint64 view : {1001, 1002, 1003})
        OV_Viewinfo_ClassInit(OvSurface::GetThisClass(), OvSurface3DViewinfo::GetThisClass(), view);
    return true;
}();

} // namespace
