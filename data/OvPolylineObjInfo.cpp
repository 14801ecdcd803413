/*
 * Copies and serializes polyline information through its base class, and builds a 256-bin
 * histogram of vertex Z values when first asked for it.
 */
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
    // A finished histogram is reused, and equal limits are turned away because the range divides
    // below.
    if (!IsValid() || histogram.IsAvailable() || dataMin == dataMax)
        return histogram;
    OvProject* project = GetProject();
    auto* owner = project ? dynamic_cast<OvPolylineObj*>(project->FindDataObj(objectID)) : nullptr;
    // Without the owning polyline the histogram stays unfilled, so a later call tries again.
    if (!owner)
        return histogram;
    int* counts = new (std::nothrow) int[256]();
    if (!counts)
        return histogram;
    const double range = dataMax - dataMin;
    for (const Ov3DPoint& p : *owner->GetPolyline()) {
        if (p.z < dataMin || p.z > dataMax)
            continue;
        // Rounds to the nearest bin: with limits 0 and 10, z = 5 gives 127.5 + 0.5, bin 128.
        const int bin = static_cast<int>((p.z - dataMin) / range * 255.0 + 0.5);
        ++counts[std::clamp(bin, 0, 255)];
    }
    histogram.SetBuffer(256, counts);
    return histogram;
}
