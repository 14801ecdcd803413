#include "OvPolylineObjInfo.h"

#include "OvPolylineObj.h"
#include "OvProject.h"
#include "OvSerializeHelpers.h"

#include <algorithm>
#include <new>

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
    if (!IsValid() || histogram.IsAvailable() || dataMin == dataMax)
        return histogram;
    OvProject* project = GetProject();
    auto* owner = project ? dynamic_cast<OvPolylineObj*>(project->FindDataObj(objectID)) : nullptr;
    if (!owner)
        return histogram;
    int* counts = new (std::nothrow) int[OvHistgram::kDataBins]();
    if (!counts)
        return histogram;
    for (const Ov3DPoint& p : *owner->GetPolyline()) {
        const int bin = OvHistgram::DataBin(p.z, dataMin, dataMax);
        if (bin >= 0)
            ++counts[bin];
    }
    histogram.SetBuffer(OvHistgram::kDataBins, counts);
    return histogram;
}
