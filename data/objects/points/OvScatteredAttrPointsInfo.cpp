#include "OvScatteredAttrPointsInfo.h"

#include "OrveArchive.h"
#include "OvProject.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredPointFile.h"
#include "OvSerializeHelpers.h"

#include <memory>

OvScatteredAttrPointsInfo::OvScatteredAttrPointsInfo() = default;

OvScatteredAttrPointsInfo::~OvScatteredAttrPointsInfo() = default;

OvScatteredAttrPointsInfo& OvScatteredAttrPointsInfo::operator=(const OvScatteredAttrPointsInfo& other)
{
    if (this != &other) {
        Ov3DObjectInfo::operator=(other);
        layerNames = other.layerNames;
        pointCount = other.pointCount;
    }
    return *this;
}

bool OvScatteredAttrPointsInfo::Copy(OvDataObjectInfo* source)
{
    auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(source);
    if (!info || !Ov3DObjectInfo::Copy(source))
        return false;
    layerNames = info->layerNames;
    pointCount = info->pointCount;
    return true;
}

bool OvScatteredAttrPointsInfo::Serialize(OrveArchive& ar)
{
    if (!Ov3DObjectInfo::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvScatteredAttrPointsInfo"))
        return false;
    if (ar.IsStoring())
        ar << pointCount;
    else
        ar >> pointCount;
    return ar.IsOk();
}

OvHistgram& OvScatteredAttrPointsInfo::GetHistgram()
{
    if (!IsValid() || histogram.IsAvailable() || dataMin == dataMax)
        return histogram;
    OvProject* project = GetProject();
    auto* owner = project ? dynamic_cast<OvScatteredAttrPoints*>(project->FindDataObj(objectID)) : nullptr;
    if (!owner)
        return histogram;
    std::unique_ptr<int[]> bins(new int[OvHistgram::kDataBins]());
    const double minimum = dataMin;
    const double maximum = dataMax;
    const bool read = owner->ForEachPoint([&](const OvNDPoint& p) {
        const int bin = OvHistgram::DataBin(p.z, minimum, maximum);
        if (bin >= 0)
            ++bins[bin];
    });
    if (read)
        histogram.SetBuffer(OvHistgram::kDataBins, bins.release());
    return histogram;
}
