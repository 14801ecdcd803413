/*
 * Holds distinct scattered points in vertex order and derives their triangulation in stages. New
 * points, from a caller or from an archive, pass through replacePoints, which drops the derived
 * data, then filters, sorts and removes duplicates. GetIndexTriangles computes index triples into
 * the points, GetTriangleVertices builds a vertex set in the same order, and GetTriangles joins
 * the two into triangles with vertex pointers. That shared order is what lets an index find its
 * vertex.
 */
#include "OvDelaunayTriangle.h"

#include "OrveArchive.h"
#include "OvDelaunayTracer.h"
#include "OvDelaunayTriangleInfo.h"
#include "OvEventsLog.h"
#include "OvSerializeHelpers.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>
#include <utility>

static_assert(sizeof(Ov3DPoint) == 24 && std::is_standard_layout<Ov3DPoint>::value,
              "points are read and written as blocks of three doubles");

namespace {
bool isPlaceable(const Ov3DPoint& p)
{
    // Only x and y count; z may be non-finite. A NaN position would break the ordering that the
    // sort needs.
    return std::isfinite(p.x) && std::isfinite(p.y);
}
} // namespace

OvDelaunayTriangle::OvDelaunayTriangle() = default;

OvDelaunayTriangle::~OvDelaunayTriangle() = default;

OvDelaunayTriangle& OvDelaunayTriangle::operator=(const OvDelaunayTriangle& other)
{
    OvDataObject::operator=(other);
    if (this != &other) {
        // The sets are cleared, not copied, because copied triangles would point into the other
        // object's vertices. The index triples stay valid beside the copied points.
        m_triangles.clear();
        m_vertices.clear();
        m_points = other.m_points;
        m_indexTriangles = other.m_indexTriangles;
        m_bTriangulated = other.m_bTriangulated;
    }
    return *this;
}

void OvDelaunayTriangle::SetScatteredPoint(const std::vector<Ov3DPoint>& points)
{
    setPoints(points);
}

void OvDelaunayTriangle::SetScatteredPoint(const std::list<Ov3DPoint>& points)
{
    setPoints(points);
}

template <class Container>
void OvDelaunayTriangle::setPoints(const Container& points)
{
    // The old points go first, even when no info can be had, so the argument must not be this
    // object's own point vector.
    replacePoints({});
    Ov3DObjectInfo* info = Get3DDataObjInfo();
    if (!info)
        return;
    std::vector<Ov3DPoint> placed;
    placed.reserve(points.size());
    for (const Ov3DPoint& p : points) {
        if (!isPlaceable(p))
            continue;
        // The limit is widened without a reset, so it also keeps the extent of earlier points.
        info->limit.ExpandLimit(p.x, p.y, p.z);
        placed.push_back(p);
    }
    info->dataMax = info->limit.GetMaxZ();
    info->dataMin = info->limit.GetMinZ();
    replacePoints(std::move(placed));
}

void OvDelaunayTriangle::replacePoints(std::vector<Ov3DPoint> points)
{
    m_triangles.clear();
    m_vertices.clear();
    m_indexTriangles = std::vector<OvIndexTriangle>();
    m_bTriangulated = false;
    points.erase(std::remove_if(points.begin(), points.end(), [](const Ov3DPoint& p) { return !isPlaceable(p); }),
                 points.end());
    // The stable sort keeps the first of equivalent points first, so it is the one
    // kept, as inserting them one by one into the vertex set would.
    const auto vertexLess = [](const Ov3DPoint& a, const Ov3DPoint& b) { return Ov3DVertex(a) < Ov3DVertex(b); };
    std::stable_sort(points.begin(), points.end(), vertexLess);
    // After the sort, a point not greater than the one kept is at the same position: of (0, 0, 5)
    // and (0, 0, 9) in that order the first stays.
    points.erase(std::unique(points.begin(), points.end(),
                             [&vertexLess](const Ov3DPoint& kept, const Ov3DPoint& p) { return !vertexLess(kept, p); }),
                 points.end());
    points.shrink_to_fit();
    m_points = std::move(points);
}

const std::vector<OvIndexTriangle>& OvDelaunayTriangle::GetIndexTriangles()
{
    if (!m_bTriangulated && m_points.size() >= 3) {
        // A failure leaves the flag false, so the next call tries again; a success is remembered
        // even if it yields no triangles.
        m_bTriangulated = OvDelaunayTracer().Triangulate(m_points, m_indexTriangles);
        if (!m_bTriangulated)
            reportMemoryFailure();
    }
    return m_indexTriangles;
}

Ov3DVertexSet* OvDelaunayTriangle::GetTriangleVertices()
{
    if (m_vertices.empty() && !m_points.empty()) {
        try {
            // The points are already in set order, so the end is the right hint for each
            // insertion.
            for (const Ov3DPoint& p : m_points)
                m_vertices.emplace_hint(m_vertices.end(), p);
        } catch (const std::bad_alloc&) {
            // An empty set means not yet built, so a partial one must not remain.
            m_vertices.clear();
            reportMemoryFailure();
        }
    }
    return &m_vertices;
}

Ov3DTriangleSet* OvDelaunayTriangle::GetTriangles()
{
    if (!m_triangles.empty())
        return &m_triangles;
    const std::vector<OvIndexTriangle>& triangles = GetIndexTriangles();
    // A size mismatch means the vertex set could not be built, and the indices would not match it.
    if (triangles.empty() || GetTriangleVertices()->size() != m_points.size())
        return &m_triangles;
    try {
        // corners[i] is the vertex of m_points[i], which turns a triple such as (0, 2, 5) into
        // three vertex pointers.
        std::vector<const Ov3DVertex*> corners;
        corners.reserve(m_vertices.size());
        for (const Ov3DVertex& v : m_vertices)
            corners.push_back(&v);
        if (OvDelaunayTracer().ToTriangleSet(corners, triangles, m_triangles))
            return &m_triangles;
    } catch (const std::bad_alloc&) {
    }
    reportMemoryFailure();
    return &m_triangles;
}

void OvDelaunayTriangle::reportMemoryFailure()
{
    OutputEventsLog(OvEventsLog::eCritical,
                    QCoreApplication::translate("OvDelaunayTriangle", "Fail to allocate memory to triangulate [%1].")
                        .arg(GetName()));
}

bool OvDelaunayTriangle::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvDelaunayTriangle"))
        return false;
    if (ar.IsStoring()) {
        ar << static_cast<quint64>(m_points.size());
        if (!m_points.empty())
            ar.WriteToFile(m_points.data(), m_points.size() * sizeof(Ov3DPoint));
        return ar.IsOk();
    }

    quint64 count = 0;
    if (!ar.ReadCount(count, sizeof(Ov3DPoint)))
        return false;
    // A local vector takes the block, so a failed read keeps the previous points.
    std::vector<Ov3DPoint> points;
    try {
        points.resize(count);
    } catch (const std::bad_alloc&) {
        ar.SetError();
        return false;
    }
    if (count > 0)
        ar.ReadFromFile(points.data(), count * sizeof(Ov3DPoint));
    if (!ar.IsOk())
        return false;
    replacePoints(std::move(points));
    return true;
}

OvDataObjectInfo* OvDelaunayTriangle::createObjectInfo()
{
    return new OvDelaunayTriangleInfo;
}
