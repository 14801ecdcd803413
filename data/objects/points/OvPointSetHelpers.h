#pragma once

#include "OvDataObject.h"
#include "OvEventsLog.h"
#include "OvScatteredPointFile.h"
#include "OvSideDataFile.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <functional>
#include <vector>

// What the two scattered point sets (plain and with attributes) and their infos share.

class Ov3DObjectInfo;
class OvHistgram;
class OrveArchive;

// The info of object as Info, or null after the debug report that it cannot be created
// (infoClass names Info; action is "writing" or "reading").
template <class Info>
Info* OvPointSetInfo(OvDataObject& object, const char* infoClass, const char* action)
{
    auto* info = dynamic_cast<Info*>(object.GetDataObjInfo());
    if (!info) {
        OutputDebugEventsLog(OvEventsLog::eCritical,
                             QCoreApplication::translate("OvScatteredPoints", "Cannot create %1 when %2 scattered data.")
                                 .arg(QLatin1String(infoClass), QLatin1String(action)));
    }
    return info;
}

// Writes points to a new temporary point file of kind, which then holds object's
// points (kept in side), and records their count in the info; the histogram of the
// previous points goes. On failure the previous points stay.
template <class Info, class Point>
bool OvWritePointSet(OvDataObject& object, OvSideDataFile& side, OvScatteredPointFile::EKind kind,
                     const char* infoClass, const std::vector<Point>& points)
{
    Info* info = OvPointSetInfo<Info>(object, infoClass, "writing");
    if (!info)
        return false;
    const auto write = [&](const QString& name) { return OvScatteredPointFile(kind).Write(name, points); };
    if (!side.WriteValues(object.GetID(), write))
        return false;
    info->pointCount = points.size();
    info->histogram.Clear();
    return true;
}

// The info part after Ov3DObjectInfo: the version of infoClass, then the point count.
bool OvSerializePointCount(OrveArchive& ar, const OvObject* info, const char* infoClass, quint64& count);

// Visits every z value of a point set; false when the points cannot be read.
using OvPointSetZVisitor = std::function<bool(const std::function<void(double)>&)>;

// The info's data histogram: on first demand, 256 bins of the z values over
// [dataMin, dataMax]. It stays empty while the info is invalid or its range empty,
// and when the points cannot be read.
OvHistgram& OvPointSetHistogram(Ov3DObjectInfo& info, const OvPointSetZVisitor& forEachZ);
