// What the magnetics plug-in registers when its library loads: its builders, view infos
// and context-menu bindings. The data, task and builder classes register with their records.
#include "Ov3DElectricProspecsectionViewinfo.h"
#include "Ov3DMagneticSectionViewinfo.h"
#include "OvElectricProspectSection.h"
#include "OvFolderObject.h"
#include "OvGl3DElectricProspectSectionBuilder.h"
#include "OvGl3DMagneticProspectVolumeBuilder.h"
#include "OvGl3DMagneticSectionBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvGlSecMagneticSectionBuilder.h"
#include "OvMagneticProspectVolume.h"
#include "OvMagneticProspectVolumeViewinfo.h"
#include "OvMagneticSection.h"
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencyMagnetics.h"
#include "OvSecMagneticSectionViewinfo.h"
#include "OvViewInfoFactory.h"

namespace {

// The constant exists to run the lambda while the library's statics are initialised. C++ does not
// fix the order of that between source files, so an entry added here should not count on a static
// object of another file being ready.
const bool s_registered = [] {
    // Each call ties one view number and one data class to a builder. This macro takes the view
    // first, while OV_Viewinfo_ClassInit below takes it last.
    for (qint64 view : {1001, 1002})
        OV_GlBuilder_ClassInit(view, OvElectricProspectSection::GetThisClass(),
                               OvGl3DElectricProspectSectionBuilder::GetThisClass());
    OV_GlBuilder_ClassInit(1001, OvMagneticSection::GetThisClass(), OvGl3DMagneticSectionBuilder::GetThisClass());
    // The same data class gets another builder by view: a magnetic section is built by
    // OvGl3DMagneticSectionBuilder in 1001 and by OvGlSecMagneticSectionBuilder in 1003. Its view
    // infos below are split between the views in the same manner.
    OV_GlBuilder_ClassInit(1003, OvMagneticSection::GetThisClass(), OvGlSecMagneticSectionBuilder::GetThisClass());
    for (qint64 view : {1001, 1002})
        OV_GlBuilder_ClassInit(view, OvMagneticProspectVolume::GetThisClass(),
                               OvGl3DMagneticProspectVolumeBuilder::GetThisClass());
    for (qint64 view : {1001, 1002, 1003})
        OV_Viewinfo_ClassInit(OvMagneticProspectVolume::GetThisClass(),
                              OvMagneticProspectVolumeViewinfo::GetThisClass(), view);
    for (qint64 view : {1001, 1002})
        OV_Viewinfo_ClassInit(OvMagneticSection::GetThisClass(), Ov3DMagneticSectionViewinfo::GetThisClass(), view);
    OV_Viewinfo_ClassInit(OvMagneticSection::GetThisClass(), OvSecMagneticSectionViewinfo::GetThisClass(), 1003);
    OV_Viewinfo_ClassInit(OvElectricProspectSection::GetThisClass(),
                          Ov3DElectricProspecsectionViewinfo::GetThisClass(), 1001);
    // The nullptr entry is for a node without a data object: AppendPopupMenu offers the two load
    // items there, as it does on a folder.
    const OvRuntimeClass* const menuClasses[] = {nullptr, OvMagneticProspectVolume::GetThisClass(),
                                                 OvElectricProspectSection::GetThisClass(),
                                                 OvFolderObject::GetThisClass()};
    for (const OvRuntimeClass* data : menuClasses)
        OV_ObjToMenu_ClassInit(data, OvMenuAgencyMagnetics::GetThisClass());
    return true;
}();

} // namespace
