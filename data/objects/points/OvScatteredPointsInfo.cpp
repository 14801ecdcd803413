#include "OvScatteredPointsInfo.h"

#include "OrveArchive.h"
#include "OvProject.h"
#include "OvScatteredPointFile.h"
#include "OvScatteredPoints.h"
#include "OvSerializeHelpers.h"

#include <memory>

OvScatteredPointsInfo::OvScatteredPointsInfo() = default;

OvScatteredPointsInfo::~OvScatteredPointsInfo() = default;

OvScatteredPointsInfo& OvScatteredPointsInfo::operator=(const OvScatteredPointsInfo& other)
{
    if (this != &other) {
        Ov3DObjectInfo::operator=(other);
        pointCount = other.pointCount;
    }
    return *this;
}

bool OvScatteredPointsInfo::Copy(OvDataObjectInfo* source)
{
    auto* info = dynamic_cast<OvScatteredPointsInfo*>(source);
    if (!info || !Ov3DObjectInfo::Copy(source))
        return false;
    pointCount = info->pointCount;
    return true;
}

bool OvScatteredPointsInfo::Serialize(OrveArchive& ar)
{
    if (!Ov3DObjectInfo::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvScatteredPointsInfo"))
        return false;
    if (ar.IsStoring())
        ar << pointCount;
    else
        ar >> pointCount;
    return ar.IsOk();
}

OvHistgram& OvScatteredPointsInfo::GetHistgram()
{
    if (!IsValid() || histogram.IsAvailable() || dataMin == dataMax)
        return histogram;
    OvProject* project = GetProject();
    auto* owner = project ? dynamic_cast<OvScatteredPoints*>(project->FindDataObj(objectID)) : nullptr;
    std::vector<Ov3DPoint> points;
    if (!owner || !owner->GetScatteredPoints(points))
        return histogram;
    std::unique_ptr<int[]> bins(new int[OvHistgram::kDataBins]());
    for (const Ov3DPoint& p : points) {
        const int bin = OvHistgram::DataBin(p.z, dataMin, dataMax);
        if (bin >= 0)
            ++bins[bin];
    }
    histogram.SetBuffer(OvHistgram::kDataBins, bins.release());
    return histogram;
}
