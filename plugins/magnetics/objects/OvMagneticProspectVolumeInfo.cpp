/*
 * Carries the survey's description through saving, loading and copying, and derives spacings and
 * diagonals from it. Nothing derived is stored: each getter computes from the current extents and
 * counts, so a changed field shows up at the next call. A new persistent field has to be added to
 * the store list, the load list, the assignments after it and Copy.
 */
#include "OvMagneticProspectVolumeInfo.h"

#include "OrveArchive.h"
#include "OvSerializeHelpers.h"

#include <cmath>

OV_IMPLEMENT_RUNTIME(OvMagneticProspectVolumeInfo, Ov3DObjectInfo, sizeof(OvMagneticProspectVolumeInfo))

namespace {

double increment(double extent, quint64 count)
{
    // There is one gap fewer than there are points: an extent of 100 over 5 points gives 100 / 4 =
    // 25. Without the test, a count of 1 would divide by zero and a count of 0 would give the
    // negated extent.
    return count < 2 ? 0.0 : extent / (double(count) - 1.0);
}

} // namespace

OvMagneticProspectVolumeInfo::OvMagneticProspectVolumeInfo() = default;

OvMagneticProspectVolumeInfo::~OvMagneticProspectVolumeInfo() = default;

bool OvMagneticProspectVolumeInfo::Serialize(OrveArchive& ar)
{
    if (!Ov3DObjectInfo::Serialize(ar) || !OvSerializeVersion(ar, this, "OvMagneticProspectVolumeInfo"))
        return false;
    if (ar.IsStoring()) {
        // The stream carries no field names, so this order is the format; the load below must read
        // the same fields in the same order.
        ar << lineColumnName << stationColumnName << xColumnName << yColumnName << sliceNames << firstLineNumber
           << firstStationNumber << stationCount << lineCount << sliceCount << lineLength << crossLineExtent
           << depthExtent;
        return ar.IsOk();
    }
    // Loading goes through a separate object, so a stream that breaks off halfway does not leave
    // this class's fields half old and half new.
    OvMagneticProspectVolumeInfo read;
    ar >> read.lineColumnName >> read.stationColumnName >> read.xColumnName >> read.yColumnName >> read.sliceNames >>
        read.firstLineNumber >> read.firstStationNumber >> read.stationCount >> read.lineCount >> read.sliceCount >>
        read.lineLength >> read.crossLineExtent >> read.depthExtent;
    if (!ar.IsOk())
        return false;
    lineColumnName = read.lineColumnName;
    stationColumnName = read.stationColumnName;
    xColumnName = read.xColumnName;
    yColumnName = read.yColumnName;
    sliceNames = read.sliceNames;
    firstLineNumber = read.firstLineNumber;
    firstStationNumber = read.firstStationNumber;
    stationCount = read.stationCount;
    lineCount = read.lineCount;
    sliceCount = read.sliceCount;
    lineLength = read.lineLength;
    crossLineExtent = read.crossLineExtent;
    depthExtent = read.depthExtent;
    return true;
}

bool OvMagneticProspectVolumeInfo::Copy(OvDataObjectInfo* source)
{
    auto* info = dynamic_cast<OvMagneticProspectVolumeInfo*>(source);
    // The base part is copied first, and if that fails the survey fields below keep their values.
    if (!info || !Ov3DObjectInfo::Copy(source))
        return false;
    lineColumnName = info->lineColumnName;
    stationColumnName = info->stationColumnName;
    xColumnName = info->xColumnName;
    yColumnName = info->yColumnName;
    sliceNames = info->sliceNames;
    firstLineNumber = info->firstLineNumber;
    firstStationNumber = info->firstStationNumber;
    stationCount = info->stationCount;
    lineCount = info->lineCount;
    sliceCount = info->sliceCount;
    lineLength = info->lineLength;
    crossLineExtent = info->crossLineExtent;
    depthExtent = info->depthExtent;
    return true;
}

double OvMagneticProspectVolumeInfo::GetStationIncrement() const
{
    // Stations run along a line, so the spacing uses the line length and not the cross-line
    // extent.
    return increment(lineLength, stationCount);
}

double OvMagneticProspectVolumeInfo::GetLineIncrement() const
{
    // Lines lie side by side across the survey: 3 lines over an extent of 40 are 20 apart.
    return increment(crossLineExtent, lineCount);
}

double OvMagneticProspectVolumeInfo::GetSliceIncrement() const
{
    return increment(depthExtent, sliceCount);
}

double OvMagneticProspectVolumeInfo::GetDiagonalXY() const
{
    // Length of the survey's horizontal diagonal: 30 along the lines and 40 across them give 50.
    return std::sqrt(lineLength * lineLength + crossLineExtent * crossLineExtent);
}

double OvMagneticProspectVolumeInfo::GetDiagonalXZ() const
{
    // Diagonal of the vertical face along a line: length 6 and depth 8 give 10.
    return std::sqrt(lineLength * lineLength + depthExtent * depthExtent);
}

double OvMagneticProspectVolumeInfo::GetDiagonalYZ() const
{
    // Diagonal of the vertical face across the lines: extents 5 and 12 give 13.
    return std::sqrt(crossLineExtent * crossLineExtent + depthExtent * depthExtent);
}

double OvMagneticProspectVolumeInfo::GetDiagonalXYZ() const
{
    // The longest straight distance through the survey box: extents 2, 3 and 6 give the root of
    // 49, which is 7. It is never shorter than any of the three face diagonals.
    return std::sqrt(lineLength * lineLength + crossLineExtent * crossLineExtent + depthExtent * depthExtent);
}
