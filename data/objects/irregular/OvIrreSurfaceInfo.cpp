/*
 * Copies, stores and loads the axis titles and coordinate flags of an irregular surface, and
 * builds its value histogram on demand. Copying and serializing let the base class go first and
 * then handle the fields added here, and the stored order depends on that. For the histogram, the
 * object id leads through the project to the owning surface, whose lines are fetched into a local
 * data object and counted into bins.
 */
#include "OvIrreSurfaceInfo.h"

#include "OrveArchive.h"
#include "OvIrreSurface.h"
#include "OvIrreSurfaceData.h"
#include "OvIrreSurfaceLine.h"
#include "OvProject.h"
#include "OvSerializeHelpers.h"

#include <algorithm>

void OvIrreSurfaceInfo::copyOwnFields(const OvIrreSurfaceInfo& source)
{
    lineAxisTitle = source.lineAxisTitle;
    stationAxisTitle = source.stationAxisTitle;
    hasX = source.hasX;
    hasY = source.hasY;
    hasZ = source.hasZ;
}

OvIrreSurfaceInfo& OvIrreSurfaceInfo::operator=(const OvIrreSurfaceInfo& other)
{
    if (this != &other) {
        Ov2DGridIrregularObjInfo::operator=(other);
        copyOwnFields(other);
    }
    return *this;
}

bool OvIrreSurfaceInfo::Copy(OvDataObjectInfo* source)
{
    // The cast yields null for a null source as well as for info of another class, so both are
    // refused before the base class copies anything.
    auto* info = dynamic_cast<OvIrreSurfaceInfo*>(source);
    if (!info || !Ov2DGridIrregularObjInfo::Copy(source))
        return false;
    copyOwnFields(*info);
    return true;
}

bool OvIrreSurfaceInfo::IsValid() const
{
    return Ov2DGridIrregularObjInfo::IsValid();
}

bool OvIrreSurfaceInfo::Serialize(OrveArchive& ar)
{
    if (!Ov2DGridIrregularObjInfo::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvIrreSurfaceInfo"))
        return false;
    if (ar.IsStoring()) {
        ar << lineAxisTitle << stationAxisTitle << hasX << hasY << hasZ;
        return ar.IsOk();
    }
    // An empty stored title leaves the target as it was, so read into empty ones.
    QString lineTitle;
    QString stationTitle;
    ar >> lineTitle >> stationTitle >> hasX >> hasY >> hasZ;
    if (!ar.IsOk())
        return false;
    // Reached only after a successful read, so a failed load keeps the previous titles.
    lineAxisTitle = lineTitle;
    stationAxisTitle = stationTitle;
    return true;
}

OvHistgram& OvIrreSurfaceInfo::GetHistgram()
{
    // A histogram that is already available is returned without fetching the lines again. Equal
    // limits, such as 5.0 and 5.0, span no range to divide into bins, so the histogram is returned
    // as it stands.
    if (!IsValid() || histogram.IsAvailable() || dataMax == dataMin)
        return histogram;
    OvProject* project = GetProject();
    // The cast also turns away an object that has this id but is not an irregular surface.
    auto* owner = project ? dynamic_cast<OvIrreSurface*>(project->FindDataObj(objectID)) : nullptr;
    if (!owner)
        return histogram;
    OvIrreSurfaceData data;
    if (!owner->GetIrreSurfaceData(data))
        return histogram;
    // Lines can exist without stations, so a non-empty line list does not yet mean there is
    // something to count.
    const bool hasValues = std::any_of(data.lines.begin(), data.lines.end(),
                                       [](const OvIrreSurfaceLine* line) { return !line->values.empty(); });
    if (!hasValues)
        return histogram;
    // The callback feeds the values of each line straight to the counter, which avoids gathering
    // them in one large array first.
    histogram.FillDataBins(dataMin, dataMax, [&](const auto& count) {
        for (const OvIrreSurfaceLine* line : data.lines)
            std::for_each(line->values.begin(), line->values.end(), count);
    });
    return histogram;
}
