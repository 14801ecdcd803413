// What the surface plug-in registers when its library loads: its builders, its
// context-menu agency and its view infos. The task classes register with their records.
#include "OvDelaunayTriangle.h"
#include "OvFolderObject.h"
#include "OvGl3DIrreSurfaceBuilder.h"
#include "OvGl3DSurfaceBuilder.h"
#include "OvGlTextSurfaceBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvIrreSurface.h"
#include "OvIrreSurface3DViewinfo.h"
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencySurface.h"
#include "OvSurface.h"
#include "OvSurface3DViewinfo.h"
#include "OvTextureSurface.h"
#include "OvTextureSurface3DViewinfo.h"
#include "OvViewInfoFactory.h"

#include <utility>

namespace {

// The lambda runs while the library's static objects are initialised, so the registrations happen
// without a call from elsewhere; the bool only gives that initialiser something to set.
const bool s_registered = [] {
    // Each row pairs a data class with the builder that draws it. A further surface type needs a
    // row here and one in each of the two tables below.
    const std::pair<const OvRuntimeClass*, const OvRuntimeClass*> builders[] = {
        {OvIrreSurface::GetThisClass(), OvGl3DIrreSurfaceBuilder::GetThisClass()},
        {OvSurface::GetThisClass(), OvGl3DSurfaceBuilder::GetThisClass()},
        {OvTextureSurface::GetThisClass(), OvGlTextSurfaceBuilder::GetThisClass()}};
    for (const auto& [data, builder] : builders) {
        // Three rows and two view numbers make six registrations.
        for (qint64 view : {1001, 1002})
            OV_GlBuilder_ClassInit(view, data, builder);
    }
    // The null entry registers the agency without a data class. Triangulations get a menu here but
    // neither a builder nor a view info.
    const OvRuntimeClass* const menuClasses[] = {nullptr,
                                                 OvFolderObject::GetThisClass(),
                                                 OvSurface::GetThisClass(),
                                                 OvDelaunayTriangle::GetThisClass(),
                                                 OvTextureSurface::GetThisClass(),
                                                 OvIrreSurface::GetThisClass()};
    for (const OvRuntimeClass* data : menuClasses)
        OV_ObjToMenu_ClassInit(data, OvMenuAgencySurface::GetThisClass());
    const std::pair<const OvRuntimeClass*, const OvRuntimeClass*> viewInfos[] = {
        {OvSurface::GetThisClass(), OvSurface3DViewinfo::GetThisClass()},
        {OvTextureSurface::GetThisClass(), OvTextureSurface3DViewinfo::GetThisClass()},
        {OvIrreSurface::GetThisClass(), OvIrreSurface3DViewinfo::GetThisClass()}};
    for (const auto& [data, viewInfo] : viewInfos) {
        // View infos cover one view more than the builders above: 1003 gets settings but no
        // builder, which makes nine registrations.
        for (qint64 view : {1001, 1002, 1003})
            OV_Viewinfo_ClassInit(data, viewInfo, view);
    }
    return true;
}();

} // namespace
