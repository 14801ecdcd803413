// What the statistics plug-in registers when its library loads: its surface menu.
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencyStatSurface.h"
#include "OvSurface.h"

namespace {

const bool s_registered = [] {
    OV_ObjToMenu_ClassInit(OvSurface::GetThisClass(), OvMenuAgencyStatSurface::GetThisClass());
    return true;
}();

} // namespace
