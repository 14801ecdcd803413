/*
 * Adds the point count to the base metadata in assignment, copying and storage. The histogram
 * takes a longer way: it finds the owning object by objectID and has it read its points.
 */
#include "OvScatteredPointsInfo.h"

#include "OvPointSetHelpers.h"
#include "OvProject.h"
#include "OvScatteredPoints.h"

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
    // The base part is copied first, so pointCount stays unchanged when the type is wrong or the
    // base copy fails.
    auto* info = dynamic_cast<OvScatteredPointsInfo*>(source);
    if (!info || !Ov3DObjectInfo::Copy(source))
        return false;
    pointCount = info->pointCount;
    return true;
}

bool OvScatteredPointsInfo::Serialize(OrveArchive& ar)
{
    return Ov3DObjectInfo::Serialize(ar) && OvSerializePointCount(ar, this, "OvScatteredPointsInfo", pointCount);
}

OvHistgram& OvScatteredPointsInfo::GetHistgram()
{
    // The callback returns false before the first take when the project, the owner or its points
    // cannot be had, so a failed read feeds no values. Otherwise it passes the z of each point
    // once.
    return OvPointSetHistogram(*this, [this](const std::function<void(double)>& take) {
        OvProject* project = GetProject();
        auto* owner = project ? dynamic_cast<OvScatteredPoints*>(project->FindDataObj(objectID)) : nullptr;
        std::vector<Ov3DPoint> points;
        if (!owner || !owner->GetScatteredPoints(points))
            return false;
        for (const Ov3DPoint& p : points)
            take(p.z);
        return true;
    });
}
