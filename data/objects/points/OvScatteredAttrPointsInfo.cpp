/*
 * Adds layer names and a point count to the spatial info and builds the z histogram on demand,
 * finding the owning object in the project by ID and streaming its points.
 */
#include "OvScatteredAttrPointsInfo.h"

#include "OvPointSetHelpers.h"
#include "OvProject.h"
#include "OvScatteredAttrPoints.h"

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
    // The fields below change only after the base copy has succeeded.
    if (!info || !Ov3DObjectInfo::Copy(source))
        return false;
    layerNames = info->layerNames;
    pointCount = info->pointCount;
    return true;
}

bool OvScatteredAttrPointsInfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectInfo::Serialize(ar) && OvSerializePointCount(ar, this, "OvScatteredAttrPointsInfo", pointCount);
}

OvHistgram& OvScatteredAttrPointsInfo::GetHistgram()
{
    return OvPointSetHistogram(*this, [this](const std::function<void(double)>& take) {
        OvProject* project = GetProject();
        auto* owner = project ? dynamic_cast<OvScatteredAttrPoints*>(project->FindDataObj(objectID)) : nullptr;
        // False, for a missing owner or an unreadable file, keeps the histogram empty.
        return owner && owner->ForEachPoint([&take](const OvNDPoint& p) { take(p.z); });
    });
}
