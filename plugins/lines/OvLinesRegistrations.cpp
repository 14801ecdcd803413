// What the lines plug-in registers when its library loads: its builder, its context-menu
// agency and its view info. The task classes register with their records.
#include "OvFolderObject.h"
#include "OvGl3DPolylineBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencyLines.h"
#include "OvPolylineObj.h"
#include "OvPolylineObjViewInfo.h"
#include "OvViewInfoFactory.h"

namespace {

const bool s_registered = [] {
    for (qint64 view : {1001, 1002, 1003})
        OV_GlBuilder_ClassInit(view, OvPolylineObj::GetThisClass(), OvGl3DPolylineBuilder::GetThisClass());
    const OvRuntimeClass* const menuClasses[] = {nullptr, OvPolylineObj::GetThisClass(),
                                                 OvFolderObject::GetThisClass()};
    for (const OvRuntimeClass* data : menuClasses)
        OV_ObjToMenu_ClassInit(data, OvMenuAgencyLines::GetThisClass());
    for (qint64 view : {1001, 1002, 1003})
        OV_Viewinfo_ClassInit(OvPolylineObj::GetThisClass(), OvPolylineObjViewInfo::GetThisClass(), view);
    return true;
}();

} // namespace
