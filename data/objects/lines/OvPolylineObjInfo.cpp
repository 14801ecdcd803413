/*
 * Copies and stores polyline metadata through the base info and builds the z histogram on demand
 * by finding the owning object in the project.
 */
#include "OvPolylineObjInfo.h"

#include "OvPolylineObj.h"
#include "OvProject.h"
#include "OvSerializeHelpers.h"

bool OvPolylineObjInfo::Copy(OvDataObjectInfo* source)
{
    return dynamic_cast<OvPolylineObjInfo*>(source) && Ov3DObjectInfo::Copy(source);
}

bool OvPolylineObjInfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectInfo::Serialize(ar) && OvSerializeVersion(ar, this, "OvPolylineObjInfo");
}

OvHistgram& OvPolylineObjInfo::GetHistgram()
{
    // Equal limits would leave the bins no width to divide.
    if (!IsValid() || histogram.IsAvailable() || dataMin == dataMax)
        return histogram;
    OvProject* project = GetProject();
    auto* owner = project ? dynamic_cast<OvPolylineObj*>(project->FindDataObj(objectID)) : nullptr;
    // Without an owner the histogram stays unfilled, so a later call tries again.
    if (!owner)
        return histogram;
    histogram.FillDataBins(dataMin, dataMax, [&](const auto& count) {
        for (const Ov3DPoint& p : *owner->GetPolyline())
            count(p.z);
    });
    return histogram;
}
