/*
 * Measures, splits, joins, hit-tests and stores a polyline that is itself a vector of Ov3DPoint.
 * Files and archives share one layout: a 16-bit version, a 64-bit count, then the points as one
 * raw block, which is why the size and layout of Ov3DPoint are checked at compile time. Both
 * readers fill a separate vector and swap it in only after success, so a failed read keeps the old
 * points.
 */
#include "Ov3DPolyline.h"

#include "OrveArchive.h"
#include "OvEventsLog.h"
#include "OvGeometry.h"
#include "OvRawFileIO.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QPolygonF>

#include <new>
#include <type_traits>

// Points go to files as one block of x, y, z doubles.
static_assert(sizeof(Ov3DPoint) == Ov3DPolyline::kPointBytes && std::is_standard_layout<Ov3DPoint>::value,
              "Ov3DPoint must be three packed doubles");

namespace {

// Squared, so HitTest can compare with the squared tolerance and needs no square root.
double squaredDistance(const Ov3DPoint& a, double x, double y, double z)
{
    const double dx = x - a.x;
    const double dy = y - a.y;
    const double dz = z - a.z;
    return dx * dx + dy * dy + dz * dz;
}

// Sizes the points for count stored points; false when memory is short.
bool resizePoints(std::vector<Ov3DPoint>& points, quint64 count)
{
    try {
        points.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

// Drops one axis through project and leaves the test to Qt. Qt joins the last point to the first
// for this, so the polyline need not be closed.
template <class Project>
bool containsProjected(const Ov3DPolyline& polyline, double a, double b, Qt::FillRule rule, Project project)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(polyline.size()));
    for (const Ov3DPoint& p : polyline)
        polygon.append(project(p));
    return polygon.containsPoint(QPointF(a, b), rule);
}

} // namespace

Ov3DLimit Ov3DPolyline::GetLimit() const
{
    // Starts invalid, so an empty polyline returns an invalid limit and the caller has to check
    // it.
    Ov3DLimit limit;
    for (const Ov3DPoint& p : *this)
        limit.ExpandLimit(p.x, p.y, p.z);
    return limit;
}

Ov3DPoint Ov3DPolyline::Value(unsigned i, const Ov3DPoint& fallback) const
{
    return i < size() ? (*this)[i] : fallback;
}

void Ov3DPolyline::Translate(double dx, double dy, double dz)
{
    for (Ov3DPoint& p : *this) {
        p.x += dx;
        p.y += dy;
        p.z += dz;
    }
}

double Ov3DPolyline::GetLength() const
{
    double length = 0.0;
    // Starts at 1 to pair each point with the one before it; fewer than two points give length 0.
    for (size_t i = 1; i < size(); ++i)
        length += (*this)[i - 1].GetDistance((*this)[i]);
    return length;
}

bool Ov3DPolyline::BreakPolyline(unsigned index, Ov3DPolyline& first, Ov3DPolyline& second) const
{
    if (empty() || index >= size())
        return false;
    // The point at index goes to second only: five points split at 2 give two and three, and index
    // 0 leaves first empty. Both outputs must be objects other than this polyline, whose own
    // points are being read.
    first.assign(begin(), begin() + index);
    second.assign(begin() + index, end());
    return true;
}

void Ov3DPolyline::AppendPolyline(const Ov3DPolyline& other, bool reverse)
{
    if (other.empty())
        return;
    // Copied first: other may be this polyline.
    const std::vector<Ov3DPoint> points(other.begin(), other.end());
    if (reverse)
        insert(end(), points.rbegin(), points.rend());
    else
        insert(end(), points.begin(), points.end());
}

void Ov3DPolyline::PrependPolyline(const Ov3DPolyline& other, bool reverse)
{
    if (other.empty())
        return;
    // Copied for the same reason as in AppendPolyline. Prepending 1, 2, 3 to 4, 5 gives 1, 2, 3,
    // 4, 5, or 3, 2, 1, 4, 5 when reversed.
    const std::vector<Ov3DPoint> points(other.begin(), other.end());
    if (reverse)
        insert(begin(), points.rbegin(), points.rend());
    else
        insert(begin(), points.begin(), points.end());
}

bool Ov3DPolyline::IsPolygon() const
{
    // The closing point is stored as a repeat of the first, so a closed triangle has four points.
    if (size() < 3)
        return false;
    const Ov3DPoint& a = front();
    const Ov3DPoint& b = back();
    return OvGeometry::IsEqual(a.x, b.x) && OvGeometry::IsEqual(a.y, b.y) && OvGeometry::IsEqual(a.z, b.z);
}

// Walks the segments in order and stops at the first hit, testing the two ends of a segment before
// its inside, so a vertex wins over the segment it bounds. index is the vertex, or the start of
// the segment, and stays untouched on eHitNone. A polyline of fewer than two points has no segment
// and is never hit.
Ov3DPolyline::EHitTest Ov3DPolyline::HitTest(double tolerance, double x, double y, double z, unsigned& index) const
{
    const double t2 = tolerance * tolerance;
    for (size_t i = 0; i + 1 < size(); ++i) {
        const Ov3DPoint& a = (*this)[i];
        const Ov3DPoint& b = (*this)[i + 1];
        if (squaredDistance(a, x, y, z) <= t2) {
            index = static_cast<unsigned>(i);
            return eHitVertex;
        }
        if (squaredDistance(b, x, y, z) <= t2) {
            index = static_cast<unsigned>(i + 1);
            return eHitVertex;
        }
        // Near the segment: the foot of the perpendicular lies between its ends and
        // the point is within tolerance of it.
        const double ux = b.x - a.x;
        const double uy = b.y - a.y;
        const double uz = b.z - a.z;
        const double length2 = ux * ux + uy * uy + uz * uz;
        // Coinciding ends would mean a division by zero below; both ends have been tested already.
        // The negated form also skips a NaN length.
        if (!(length2 > 0.0))
            continue;
        // Position of the foot along the segment, 0 at a and 1 at b. From (0,0,0) to (10,0,0), the
        // point (4,1,0) gives 40 / 100 = 0.4 and the foot (4,0,0); its squared distance 1 is a hit
        // for tolerance 2.
        const double u = ((x - a.x) * ux + (y - a.y) * uy + (z - a.z) * uz) / length2;
        // Beyond either end the nearest place is that end, which was already found too far away.
        if (u <= 0.0 || u >= 1.0)
            continue;
        const Ov3DPoint foot(a.x + u * ux, a.y + u * uy, a.z + u * uz);
        if (squaredDistance(foot, x, y, z) <= t2) {
            index = static_cast<unsigned>(i);
            return eHitSegment;
        }
    }
    return eHitNone;
}

bool Ov3DPolyline::ContainPointProjectXY(double a, double b, Qt::FillRule rule) const
{
    return containsProjected(*this, a, b, rule, [](const Ov3DPoint& p) { return QPointF(p.x, p.y); });
}

bool Ov3DPolyline::ContainPointProjectXZ(double a, double b, Qt::FillRule rule) const
{
    return containsProjected(*this, a, b, rule, [](const Ov3DPoint& p) { return QPointF(p.x, p.z); });
}

bool Ov3DPolyline::ContainPointProjectYZ(double a, double b, Qt::FillRule rule) const
{
    return containsProjected(*this, a, b, rule, [](const Ov3DPoint& p) { return QPointF(p.y, p.z); });
}

bool Ov3DPolyline::WriteToFile(QIODevice* file) const
{
    if (!file || !file->isWritable())
        return false;
    return OvRawFileIO::Write(file, static_cast<quint16>(1)) && OvRawFileIO::Write(file, static_cast<quint64>(size())) &&
           OvRawFileIO::WriteBlock(file, data(), static_cast<qint64>(size()) * kPointBytes);
}

bool Ov3DPolyline::ReadFromFile(QIODevice* file)
{
    if (!file || !file->isReadable())
        return false;
    quint16 version = 0;
    if (!OvRawFileIO::Read(file, version))
        return false;
    if (version != 1) {
        OutputEventsLog(OvEventsLog::eCritical,
                        QCoreApplication::translate("Ov3DPolyline", "Fail to read polyline, unknow version."));
        return false;
    }
    quint64 count = 0;
    // The count comes from the file, so it is checked against the file before it sizes any memory.
    if (!OvRawFileIO::Read(file, count) || !OvRawFileIO::CountFits(file, count, kPointBytes))
        return false;
    std::vector<Ov3DPoint> points;
    if (!resizePoints(points, count))
        return false;
    if (!OvRawFileIO::ReadBlock(file, points.data(), static_cast<qint64>(count) * kPointBytes))
        return false;
    swap(points);
    return true;
}

OrveArchive& operator<<(OrveArchive& ar, const Ov3DPolyline& polyline)
{
    ar << static_cast<quint16>(1) << static_cast<quint64>(polyline.size());
    return ar.WriteToFile(polyline.data(), static_cast<quint64>(polyline.size()) * Ov3DPolyline::kPointBytes);
}

OrveArchive& operator>>(OrveArchive& ar, Ov3DPolyline& polyline)
{
    quint16 version = 0;
    ar >> version;
    if (!ar.IsOk())
        return ar;
    if (version != 1) {
        OutputDebugEventsLog(OvEventsLog::eCritical, QStringLiteral("Serialize %1::%2 error!")
                                                         .arg(QStringLiteral("Ov3DPolyline"), QStringLiteral("operator>>")));
        // What follows cannot be read without knowing this form.
        ar.SetError();
        return ar;
    }
    quint64 count = 0;
    if (!ar.ReadCount(count, Ov3DPolyline::kPointBytes))
        return ar;
    std::vector<Ov3DPoint> points;
    if (!resizePoints(points, count)) {
        // The archive itself has seen no error yet. Without this the caller would carry on and
        // take the unread point block for the next value.
        ar.SetError();
        return ar;
    }
    if (ar.ReadFromFile(points.data(), count * Ov3DPolyline::kPointBytes).IsOk())
        polyline.swap(points);
    return ar;
}
