// What the slice plug-in registers when its library loads: its context-menu agency.
// The load task registers with its record.
#include "Ov2DGridRegularObj.h"
#include "OvFolderObject.h"
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencySliceBase.h"
#include "OvSurface.h"

namespace {

const bool s_registered = [] {
    const OvRuntimeClass* const menuClasses[] = {nullptr, OvFolderObject::GetThisClass(),
                                                 OvSurface::GetThisClass(), Ov2DGridRegularObj::GetThisClass()};
    for (const OvRuntimeClass* data : menuClasses)
        OV_ObjToMenu_ClassInit(data, OvMenuAgencySliceBase::GetThisClass());
    return true;
}();

} // namespace
