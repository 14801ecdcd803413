/*
 * Writes a polyline as a version number, a point count and the points, and reads it back in the
 * same order.
 */
#include "OvNDPolyline.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"

OrveArchive& operator<<(OrveArchive& ar, const OvNDPolyline& polyline)
{
    ar << static_cast<quint16>(1) << static_cast<quint64>(polyline.points.size());
    // Each point is a copy, so serializing never touches the const polyline.
    for (OvNDPoint point : polyline.points)
        point.Serialize(ar);
    return ar;
}

OrveArchive& operator>>(OrveArchive& ar, OvNDPolyline& polyline)
{
    quint16 version = 0;
    ar >> version;
    if (!ar.IsOk())
        return ar;
    if (version != 1) {
        OutputDebugEventsLog(OvEventsLog::eCritical,
                             QStringLiteral("Serialize %1::%2 error!").arg(QStringLiteral("OvNDPolyline"), QStringLiteral("operator>>")));
        ar.SetError();
        return ar;
    }
    quint64 count = 0;
    // Every stored point takes at least x, y, z and its value count.
    if (!ar.ReadCount(count, 32))
        return ar;
    std::vector<OvNDPoint> points(count);
    for (OvNDPoint& point : points) {
        if (!point.Serialize(ar))
            return ar;
    }
    // Swapping only after the last point has loaded leaves the caller's polyline unchanged when
    // reading fails.
    polyline.points.swap(points);
    return ar;
}
