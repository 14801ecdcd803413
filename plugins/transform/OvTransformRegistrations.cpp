// What the transform plug-in registers when its library loads: its menu agency for
// surfaces and texture surfaces. The task classes register with their records.
#include "OvMenuAgencyDataObjValueSubstitution.h"
#include "OvMenuAgencyFactory.h"
#include "OvSurface.h"
#include "OvTextureSurface.h"

namespace {

const bool s_registered = [] {
    OV_ObjToMenu_ClassInit(OvSurface::GetThisClass(), OvMenuAgencyDataObjValueSubstitution::GetThisClass());
    OV_ObjToMenu_ClassInit(OvTextureSurface::GetThisClass(), OvMenuAgencyDataObjValueSubstitution::GetThisClass());
    return true;
}();

} // namespace
