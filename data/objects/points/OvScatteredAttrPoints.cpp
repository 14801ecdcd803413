/*
 * Serves points with attribute values from a side file instead of memory. Setting points writes a
 * temporary file and updates the count in the info; reading opens the current file anew, either
 * for all points or one at a time. The extremes are found by passing ForEachPoint a function that
 * picks values from a point, and blanks are recognised by the info's invalidValue. Storing the
 * object moves the file to its permanent name, which depends on the object's ID.
 */
#include "OvScatteredAttrPoints.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvScatteredAttrPointsInfo.h"
#include "OvPointSetHelpers.h"
#include "OvScatteredPointFile.h"
#include "OvSerializeHelpers.h"

#include <QCoreApplication>
#include <QFile>

#include <cfloat>
#include <cmath>

namespace {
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
        // The tolerance is absolute: for a blank such as -9999 only that exact number matches, as
        // neighbouring doubles lie much further apart than 1e-20. A NaN value passes this test but
        // fails both comparisons below, so it is not taken either.
        if (std::fabs(value - invalid) <= 1e-20)
            return;
        if (value > maximum)
            maximum = value;
        if (value < minimum)
            minimum = value;
    }

    double invalid;
    // The start values are crossed, so the first ordinary value replaces both.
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
        // With two values, layer 1 gives values[1], while layer 2 and layer -4 give x.
        return layer >= 0 && static_cast<quint64>(layer) < p.values.size() ? p.values[static_cast<size_t>(layer)] : p.x;
    }
}

// The extremes of the values take passes on for every point, blank values left out.
bool pointExtremes(OvScatteredAttrPoints& points, const std::function<void(const OvNDPoint&, Extremes&)>& take,
                   double& maximum, double& minimum)
{
    // The outputs stay crossed, maximum below minimum, whenever the result is false.
    maximum = -DBL_MAX;
    minimum = DBL_MAX;
    auto* info = dynamic_cast<OvScatteredAttrPointsInfo*>(points.GetDataObjInfo());
    if (!info)
        return false;
    Extremes extremes(info->invalidValue);
    if (!points.ForEachPoint([&](const OvNDPoint& p) { take(p, extremes); })) {
        OutputEventsLog(OvEventsLog::eCritical, translated("Fail to calculate layer max and min value."));
        return false;
    }
    maximum = extremes.maximum;
    minimum = extremes.minimum;
    // One value of 4 gives 4 <= 4 and true; no value leaves the limits crossed and gives false.
    return minimum <= maximum;
}
} // namespace

OvScatteredAttrPoints::OvScatteredAttrPoints() : m_side(QStringLiteral(".scaatt"))
{
}

OvScatteredAttrPoints::~OvScatteredAttrPoints() = default;

bool OvScatteredAttrPoints::SetScatteredPoints(const std::vector<OvNDPoint>& points)
{
    // The info's extent and value range are not updated here, only its count and histogram.
    return OvWritePointSet<OvScatteredAttrPointsInfo>(*this, m_side, OvScatteredPointFile::eAttrPoints,
                                                      "OvScatteredAttrPointsInfo", points);
}

bool OvScatteredAttrPoints::openPointFile(OvScatteredPointFile& file)
{
    return OvPointSetInfo<OvScatteredAttrPointsInfo>(*this, "OvScatteredAttrPointsInfo", "reading") &&
           file.Open(m_side, GetID());
}

bool OvScatteredAttrPoints::ForEachPoint(const std::function<void(const OvNDPoint&)>& visit)
{
    OvScatteredPointFile file(OvScatteredPointFile::eAttrPoints);
    if (!openPointFile(file))
        return false;
    // One point object is reused, so a visitor must copy what it wants to keep. If a read fails,
    // earlier points have already been visited, and the caller has to discard what it gathered.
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
    OvScatteredPointFile file(OvScatteredPointFile::eAttrPoints);
    return openPointFile(file) && file.ReadAll(points);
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

bool OvScatteredAttrPoints::GetMaxMinLayerValue(qint64 layer, double& maximum, double& minimum)
{
    const auto take = [layer](const OvNDPoint& p, Extremes& extremes) { extremes.Take(layerValue(p, layer)); };
    return pointExtremes(*this, take, maximum, minimum);
}

bool OvScatteredAttrPoints::GetMaxMinLayersValue(double& maximum, double& minimum)
{
    const auto take = [](const OvNDPoint& p, Extremes& extremes) {
        for (double v : p.values)
            extremes.Take(v);
    };
    return pointExtremes(*this, take, maximum, minimum);
}

bool OvScatteredAttrPoints::Copy(OvDataObject* source)
{
    auto* other = dynamic_cast<OvScatteredAttrPoints*>(source);
    // The base copy is handed over as a callback, so the side file's copy controls when it runs.
    return other && m_side.CopyFrom(other->m_side, other->GetID(), GetID(), [&] { return Ov3DObject::Copy(source); });
}

bool OvScatteredAttrPoints::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvScatteredAttrPoints"))
        return false;
    // The file moves after the records are written, so an earlier failure leaves the permanent
    // file alone. Loading reads no points here.
    return !ar.IsStoring() || m_side.MoveToPermanent(GetID());
}

void OvScatteredAttrPoints::GetDataObjDataFiles(QStringList& files)
{
    Ov3DObject::GetDataObjDataFiles(files);
    m_side.AppendDataFiles(GetID(), files);
}

void OvScatteredAttrPoints::GetDataObjValueFiles(QStringList& files)
{
    m_side.AppendValueFiles(files);
}

QString OvScatteredAttrPoints::getScatteredFileName()
{
    return m_side.GetPermanentFileName(GetID());
}

OvDataObjectInfo* OvScatteredAttrPoints::createObjectInfo()
{
    // The casts to OvScatteredAttrPointsInfo above rely on this type.
    return new OvScatteredAttrPointsInfo;
}
