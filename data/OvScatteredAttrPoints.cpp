/*
 * Keeps points with attribute values in a side file, while OvScatteredAttrPointsInfo holds their
 * count, histogram, layer names and blank value. A write goes to a new file that m_side takes over
 * only after it has succeeded, and reads open whichever file m_side names as current. ForEachPoint
 * streams the points one by one, and the extremes are gathered through it without loading the
 * whole set. Storing through Serialize moves the current file to its permanent name.
 */
#include "OvScatteredAttrPoints.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvScatteredAttrPointsInfo.h"
#include "OvScatteredPointFile.h"
#include "OvSerializeHelpers.h"

#include <QCoreApplication>
#include <QFile>

#include <cfloat>
#include <cmath>
#include <new>

namespace {
// The context name is the one OvScatteredPoints.cpp uses too, so both classes draw on one set of
// translations.
QString translated(const char* text)
{
    return QCoreApplication::translate("OvScatteredPoints", text);
}

// The running extremes of the values taken, blank values left out.
struct Extremes
{
    explicit Extremes(double blank) : invalid(blank) {}
    void Take(double value)
    {
        // At the size of a blank such as -999 this margin amounts to exact equality, so -998.999
        // still counts as a value.
        if (std::fabs(value - invalid) <= 1e-20)
            return;
        // Two separate tests, because the first value must set both ends: after a single 5,
        // maximum and minimum are both 5. A NaN fails both and leaves no trace.
        if (value > maximum)
            maximum = value;
        if (value < minimum)
            minimum = value;
    }

    double invalid;
    double maximum = -DBL_MAX;
    double minimum = DBL_MAX;
};

// Layer -3 is x, -2 y, -1 z, 0 and up the point's values; any other layer gives x.
double layerValue(const OvNDPoint& p, qint64 layer)
{
    switch (layer) {
    case -3:
        return p.x;
    case -2:
        return p.y;
    case -1:
        return p.z;
    default:
        // The size is checked for each point: with two values, layer 1 gives values[1], while
        // layer 2 falls back to x.
        return layer >= 0 && static_cast<quint64>(layer) < p.values.size() ? p.values[static_cast<size_t>(layer)] : p.x;
    }
}
} // namespace

OvScatteredAttrPoints::OvScatteredAttrPoints() : m_side(QStringLiteral(".scaatt"))
{
}

OvScatteredAttrPoints::~OvScatteredAttrPoints() = default;

bool OvScatteredAttrPoints::SetScatteredPoints(const std::vector<OvNDPoint>& points)
{
    auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(GetDataObjInfo());
    if (!info) {
        OutputDebugEventsLog(OvEventsLog::eCritical,
                             translated("Cannot create OvScatteredAttrPointsInfo when writing scattered data."));
        return false;
    }
    const QString name = m_side.CreateWriteFileName(GetID());
    if (!OvScatteredPointFile(OvScatteredPointFile::eAttrPoints).Write(name, points)) {
        // The half-written file goes, and m_side still names the previous one, so the old points
        // stay readable.
        OvSideDataFile::RejectWrite(name);
        return false;
    }
    m_side.AcceptWrite(name);
    // Set only once the new file is current, since GetScatteredPointsCount answers from here
    // without opening the file.
    info->pointCount = points.size();
    // The histogram belongs to the previous points.
    info->histogram.Clear();
    return true;
}

// Hands the stored points to visit in file order. One point object is reused for all calls, so
// visit must copy what it wants to keep. A read error can come after some points were visited, so
// callers should use their results only when this returns true.
bool OvScatteredAttrPoints::ForEachPoint(const std::function<void(const OvNDPoint&)>& visit)
{
    if (!dynamic_cast<OvScatteredAttrPointsInfo*>(GetDataObjInfo())) {
        OutputDebugEventsLog(OvEventsLog::eCritical,
                             translated("Cannot create OvScatteredAttrPointsInfo when reading scattered data."));
        return false;
    }
    const QString name = m_side.GetReadFileName(GetID());
    if (name.isEmpty()) {
        OutputEventsLog(OvEventsLog::eCritical, translated("Fail to find data file to read!"));
        return false;
    }
    OvScatteredPointFile file(OvScatteredPointFile::eAttrPoints);
    if (!file.Open(name))
        return false;
    OvNDPoint point;
    for (quint64 i = 0; i < file.GetCount(); ++i) {
        if (!file.ReadNext(point))
            return false;
        visit(point);
    }
    return true;
}

bool OvScatteredAttrPoints::GetScatteredPoints(std::vector<OvNDPoint>& points)
{
    if (!dynamic_cast<OvScatteredAttrPointsInfo*>(GetDataObjInfo())) {
        OutputDebugEventsLog(OvEventsLog::eCritical,
                             translated("Cannot create OvScatteredAttrPointsInfo when reading scattered data."));
        return false;
    }
    const QString name = m_side.GetReadFileName(GetID());
    if (name.isEmpty()) {
        OutputEventsLog(OvEventsLog::eCritical, translated("Fail to find data file to read!"));
        return false;
    }
    OvScatteredPointFile file(OvScatteredPointFile::eAttrPoints);
    if (!file.Open(name))
        return false;
    // Filled apart from the caller's vector and swapped in at the end, so a failed read leaves
    // points as it was.
    std::vector<OvNDPoint> read;
    try {
        // Bounded by the file's size: every stored point takes at least 32 bytes.
        read.resize(file.GetCount());
        for (OvNDPoint& point : read) {
            if (!file.ReadNext(point))
                return false;
        }
    } catch (const std::bad_alloc&) {
        OutputEventsLog(OvEventsLog::eCritical, translated("Fail to allocate memory to read file [%1].").arg(name));
        return false;
    }
    points.swap(read);
    return true;
}

quint64 OvScatteredAttrPoints::GetScatteredPointsCount()
{
    auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(GetDataObjInfo());
    return info ? info->pointCount : 0;
}

uint OvScatteredAttrPoints::GetLayerCount() const
{
    // The info is created on first use, which does not change the object's data.
    auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(const_cast<OvScatteredAttrPoints*>(this)->GetDataObjInfo());
    return info ? static_cast<uint>(info->layerNames.size()) : 0;
}

// Extremes of one layer, numbered as in layerValue. With blank -999 and values 3, -999 and 7 it
// gives maximum 7 and minimum 3. The outputs change from their start values only after a complete
// read.
bool OvScatteredAttrPoints::GetMaxMinLayerValue(qint64 layer, double& maximum, double& minimum)
{
    maximum = -DBL_MAX;
    minimum = DBL_MAX;
    auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(GetDataObjInfo());
    if (!info)
        return false;
    Extremes extremes(info->invalidValue);
    if (!ForEachPoint([&](const OvNDPoint& p) { extremes.Take(layerValue(p, layer)); })) {
        OutputEventsLog(OvEventsLog::eCritical, translated("Fail to calculate layer max and min value."));
        return false;
    }
    maximum = extremes.maximum;
    minimum = extremes.minimum;
    // With no points, or only blank ones, the start values remain, minimum exceeds maximum and the
    // result is false.
    return minimum <= maximum;
}

bool OvScatteredAttrPoints::GetMaxMinLayersValue(double& maximum, double& minimum)
{
    maximum = -DBL_MAX;
    minimum = DBL_MAX;
    auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(GetDataObjInfo());
    if (!info)
        return false;
    Extremes extremes(info->invalidValue);
    const bool read = ForEachPoint([&](const OvNDPoint& p) {
        // Attribute values only; x, y and z take no part, and a point without values adds nothing.
        for (double v : p.values)
            extremes.Take(v);
    });
    if (!read) {
        OutputEventsLog(OvEventsLog::eCritical, translated("Fail to calculate layer max and min value."));
        return false;
    }
    maximum = extremes.maximum;
    minimum = extremes.minimum;
    return minimum <= maximum;
}

bool OvScatteredAttrPoints::Copy(OvDataObject* source)
{
    auto* other = dynamic_cast<OvScatteredAttrPoints*>(source);
    if (!other)
        return false;
    const QString to = m_side.CopyValuesFrom(other->m_side, other->GetID(), GetID());
    if (to.isEmpty())
        return false;
    // The side file is duplicated before the base data is copied, and accepted last. If the base
    // copy fails, the duplicate is deleted and m_side keeps the file it had.
    if (!Ov3DObject::Copy(source)) {
        OvSideDataFile::RejectWrite(to);
        return false;
    }
    m_side.AcceptWrite(to);
    return true;
}

bool OvScatteredAttrPoints::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvScatteredAttrPoints"))
        return false;
    // Only storing moves the file; loading leaves it where it is, to be found later by its
    // permanent name.
    return !ar.IsStoring() || m_side.MoveToPermanent(GetID());
}

void OvScatteredAttrPoints::GetDataObjDataFiles(QStringList& files)
{
    Ov3DObject::GetDataObjDataFiles(files);
    m_side.AppendDataFiles(GetID(), files);
}

QString OvScatteredAttrPoints::getScatteredFileName()
{
    return m_side.GetPermanentFileName(GetID());
}

OvDataObjectInfo* OvScatteredAttrPoints::createObjectInfo()
{
    return new OvScatteredAttrPointsInfo;
}
