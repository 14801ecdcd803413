// What the scattered plug-in registers when its library loads: its builders, its
// context-menu agency and its view infos. The run-time classes register with their records.
#include "OvDelaunayTriangle.h"
#include "OvDelaunayTriangleViewinfo.h"
#include "OvFolderObject.h"
#include "OvGl3DDelaunayBuilder.h"
#include "OvGl3DScatteredAttrPointsBuilder.h"
#include "OvGl3DScatteredPointsBuilder.h"
#include "OvGl3DScatteredPointsFaciesBuilder.h"
#include "OvGl3DScatteredPointsLayersBuilder.h"
#include "OvGl3DTriangleMeshBuilder.h"
#include "OvGlBuilderFactoryMgr.h"
#include "OvMenuAgencyFactory.h"
#include "OvMenuAgencyScattteredPoints.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsViewinfo.h"
#include "OvScatteredFaciesViewinfo.h"
#include "OvScatteredLayersViewinfo.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsFacies.h"
#include "OvScatteredPointsLayers.h"
#include "OvScatteredPointsViewinfo.h"
#include "OvTriangleMesh.h"
#include "OvTriangleMeshViewinfo.h"
#include "OvViewInfoFactory.h"

#include <utility>

namespace {

// Initialising this constant runs the lambda as the library loads, and that does all the
// registering. The value itself only gives the language something to initialise, and the anonymous
// namespace keeps it private to this source file.
const bool s_registered = [] {
    // In each pair the data class comes first and the class that draws it second. Both have the
    // same pointer type, so the compiler accepts a swapped pair without complaint.
    const std::pair<const OvRuntimeClass*, const OvRuntimeClass*> builders[] = {
        {OvDelaunayTriangle::GetThisClass(), OvGl3DDelaunayBuilder::GetThisClass()},
        {OvScatteredAttrPoints::GetThisClass(), OvGl3DScatteredAttrPointsBuilder::GetThisClass()},
        {OvScatteredPoints::GetThisClass(), OvGl3DScatteredPointsBuilder::GetThisClass()},
        {OvScatteredPointsFacies::GetThisClass(), OvGl3DScatteredPointsFaciesBuilder::GetThisClass()},
        {OvScatteredPointsLayers::GetThisClass(), OvGl3DScatteredPointsLayersBuilder::GetThisClass()},
        {OvTriangleMesh::GetThisClass(), OvGl3DTriangleMeshBuilder::GetThisClass()}};
    for (const auto& entry : builders) {
        // A builder is registered once per view number, so six pairs over two views give twelve
        // calls.
        for (qint64 view : {1001, 1002})
            OV_GlBuilder_ClassInit(view, entry.first, entry.second);
    }
    // The leading null registers the agency for the case of no data class, beside the point,
    // triangulation and folder classes. OvTriangleMesh is not listed, so this loop adds no menu
    // for it.
    const OvRuntimeClass* const menuClasses[] = {nullptr,
                                                 OvScatteredPoints::GetThisClass(),
                                                 OvScatteredAttrPoints::GetThisClass(),
                                                 OvScatteredPointsLayers::GetThisClass(),
                                                 OvScatteredPointsFacies::GetThisClass(),
                                                 OvDelaunayTriangle::GetThisClass(),
                                                 OvFolderObject::GetThisClass()};
    for (const OvRuntimeClass* data : menuClasses)
        OV_ObjToMenu_ClassInit(data, OvMenuAgencyScattteredPoints::GetThisClass());
    // The pairs have to agree with the casts in the builders: OvGl3DDelaunayBuilder, for one,
    // casts its node's view info to OvDelaunayTriangleViewinfo and compiles nothing when that cast
    // fails.
    const std::pair<const OvRuntimeClass*, const OvRuntimeClass*> viewInfos[] = {
        {OvScatteredPoints::GetThisClass(), OvScatteredPointsViewinfo::GetThisClass()},
        {OvScatteredAttrPoints::GetThisClass(), OvScatteredAttrPointsViewinfo::GetThisClass()},
        {OvScatteredPointsLayers::GetThisClass(), OvScatteredLayersViewinfo::GetThisClass()},
        {OvScatteredPointsFacies::GetThisClass(), OvScatteredFaciesViewinfo::GetThisClass()},
        {OvTriangleMesh::GetThisClass(), OvTriangleMeshViewinfo::GetThisClass()},
        {OvDelaunayTriangle::GetThisClass(), OvDelaunayTriangleViewinfo::GetThisClass()}};
    for (const auto& entry : viewInfos) {
        // View infos also cover 1003, for which no builder is registered above, making eighteen
        // calls. The view number goes last here but first in OV_GlBuilder_ClassInit.
        for (qint64 view : {1001, 1002, 1003})
            OV_Viewinfo_ClassInit(entry.first, entry.second, view);
    }
    return true;
}();

} // namespace
