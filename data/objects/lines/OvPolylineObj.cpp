/*
 * Keeps one polyline as a data object and copies, edits and stores its points. Storing writes the
 * base part, a version, the count and then the points as one block; loading takes the same order.
 * Copying goes through the base class before the points are taken.
 */
#include "OvPolylineObj.h"

#include "OrveArchive.h"
#include "OvPolylineObjInfo.h"
#include "OvSerializeHelpers.h"

#include <new>

OvPolylineObj& OvPolylineObj::operator=(const OvPolylineObj& other)
{
    if (this != &other) {
        OvDataObject::operator=(other);
        m_polyline = other.m_polyline;
    }
    return *this;
}

bool OvPolylineObj::RemovePoint(quint64 index)
{
    // Every index fails on an empty polyline, and the iterator below stays in range.
    if (index >= m_polyline.size())
        return false;
    m_polyline.erase(m_polyline.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool OvPolylineObj::Copy(OvDataObject* source)
{
    auto* polyline = dynamic_cast<OvPolylineObj*>(source);
    // A base copy that fails leaves the points as they were.
    if (!polyline || !Ov3DObject::Copy(source))
        return false;
    m_polyline = polyline->m_polyline;
    return true;
}

OvDataObjectInfo* OvPolylineObj::createObjectInfo()
{
    return new OvPolylineObjInfo;
}

bool OvPolylineObj::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvPolylineObj"))
        return false;
    // The points follow the count directly, without a polyline version of their own.
    if (ar.IsStoring()) {
        ar << static_cast<quint64>(m_polyline.size());
        ar.WriteToFile(m_polyline.data(), static_cast<quint64>(m_polyline.size()) * Ov3DPolyline::kPointBytes);
        return ar.IsOk();
    }
    quint64 count = 0;
    if (!ar.ReadCount(count, Ov3DPolyline::kPointBytes))
        return false;
    // Loading fills a local polyline and swaps it in last, so a failed read keeps the previous
    // points.
    Ov3DPolyline points;
    try {
        points.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        ar.SetError();
        return false;
    }
    if (!ar.ReadFromFile(points.data(), count * Ov3DPolyline::kPointBytes).IsOk())
        return false;
    m_polyline.swap(points);
    return true;
}
