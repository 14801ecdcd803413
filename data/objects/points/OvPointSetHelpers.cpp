/*
 * Stores a point count behind a class version and builds a histogram of z values from points that
 * a visitor supplies.
 */
#include "OvPointSetHelpers.h"

#include "Ov3DObjectInfo.h"
#include "OrveArchive.h"
#include "OvSerializeHelpers.h"

#include <memory>

bool OvSerializePointCount(OrveArchive& ar, const OvObject* info, const char* infoClass, quint64& count)
{
    if (!OvSerializeVersion(ar, info, infoClass))
        return false;
    if (ar.IsStoring())
        ar << count;
    else
        ar >> count;
    return ar.IsOk();
}

OvHistgram& OvPointSetHistogram(Ov3DObjectInfo& info, const OvPointSetZVisitor& forEachZ)
{
    OvHistgram& histogram = info.histogram;
    if (!info.IsValid() || histogram.IsAvailable() || info.dataMin == info.dataMax)
        return histogram;
    // Owned here until the histogram takes it.
    std::unique_ptr<int[]> bins(new int[OvHistgram::kDataBins]());
    const double minimum = info.dataMin;
    const double maximum = info.dataMax;
    const bool read = forEachZ([&](double z) {
        const int bin = OvHistgram::DataBin(z, minimum, maximum);
        // A negative bin marks a value to leave out.
        if (bin >= 0)
            ++bins[bin];
    });
    // An unreadable point set drops the partial bins, so the histogram stays empty and a later
    // call tries again.
    if (read)
        histogram.SetBuffer(OvHistgram::kDataBins, bins.release());
    return histogram;
}
