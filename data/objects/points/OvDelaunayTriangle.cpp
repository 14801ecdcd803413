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

static_assert(sizeof(Ov3DPoint) == 24 && std::is_standard_layout<Ov3DPoint>::value,
              "points are read and written as blocks of three doubles");

namespace {
// Points written per block when storing.
constexpr size_t kWriteBlock = 4096;

bool isPlaceable(const Ov3DPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}
} // namespace

OvDelaunayTriangle::OvDelaunayTriangle() = default;

OvDelaunayTriangle::~OvDelaunayTriangle()
{
    m_triangles.clear();
    m_vertices.clear();
}

OvDelaunayTriangle& OvDelaunayTriangle::operator=(const OvDelaunayTriangle& other)
{
    OvDataObject::operator=(other);
    if (this != &other) {
        m_triangles.clear();
        m_vertices = other.m_vertices;
        m_bTriangulated = false;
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
    m_triangles.clear();
    m_vertices.clear();
    m_bTriangulated = false;
    Ov3DObjectInfo* info = Get3DDataObjInfo();
    if (!info)
        return;
    std::vector<Ov3DPoint> placed;
    placed.reserve(points.size());
    for (const Ov3DPoint& p : points) {
        if (!isPlaceable(p))
            continue;
        info->limit.ExpandLimit(p.x, p.y, p.z);
        placed.push_back(p);
    }
    info->dataMax = info->limit.GetMaxZ();
    info->dataMin = info->limit.GetMinZ();
    insertVertices(placed);
}

void OvDelaunayTriangle::insertVertices(std::vector<Ov3DPoint>& points)
{
    // Sorted insertion appends at the end of the tree; the stable sort keeps the
    // first of equivalent points first, so it is the one kept.
    std::vector<Ov3DVertex> sorted;
    sorted.reserve(points.size());
    for (const Ov3DPoint& p : points) {
        if (isPlaceable(p))
            sorted.emplace_back(p);
    }
    std::vector<Ov3DPoint>().swap(points);
    std::stable_sort(sorted.begin(), sorted.end());
    for (const Ov3DVertex& v : sorted)
        m_vertices.emplace_hint(m_vertices.end(), v);
}

Ov3DTriangleSet* OvDelaunayTriangle::GetTriangles()
{
    if (!m_bTriangulated && m_triangles.empty() && m_vertices.size() >= 3) {
        const OvDelaunayTracer tracer;
        m_bTriangulated = tracer.Triangulate(m_vertices, m_triangles);
        if (!m_bTriangulated) {
            OutputEventsLog(
                OvEventsLog::eCritical,
                QCoreApplication::translate("OvDelaunayTriangle", "Fail to allocate memory to triangulate [%1].")
                    .arg(GetName()));
        }
    }
    return &m_triangles;
}

bool OvDelaunayTriangle::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvDelaunayTriangle"))
        return false;
    if (ar.IsStoring()) {
        ar << static_cast<quint64>(m_vertices.size());
        std::vector<Ov3DPoint> block;
        block.reserve(std::min(kWriteBlock, m_vertices.size()));
        for (const Ov3DVertex& v : m_vertices) {
            block.push_back(v.GetPoint());
            if (block.size() == kWriteBlock) {
                ar.WriteToFile(block.data(), block.size() * sizeof(Ov3DPoint));
                block.clear();
            }
        }
        if (!block.empty())
            ar.WriteToFile(block.data(), block.size() * sizeof(Ov3DPoint));
        return ar.IsOk();
    }

    quint64 count = 0;
    if (!ar.ReadCount(count, sizeof(Ov3DPoint)))
        return false;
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
    m_triangles.clear();
    m_vertices.clear();
    m_bTriangulated = false;
    try {
        insertVertices(points);
    } catch (const std::bad_alloc&) {
        m_vertices.clear();
        ar.SetError();
        return false;
    }
    return true;
}

OvDataObjectInfo* OvDelaunayTriangle::createObjectInfo()
{
    return new OvDelaunayTriangleInfo;
}
