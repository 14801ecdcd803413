/*
 * Saves, restores and copies the display settings of a Delaunay triangulation, and decides which
 * of its edges are too long to show. The same eleven fields pass through the writing branch, the
 * reading branch and the copy, so a new field has to be added to all three, and to the stream
 * under a new version. The base class handles its own part first each time.
 */
#include "OvDelaunayTriangleViewinfo.h"

#include "OrveArchive.h"
#include "OvScatteredViewinfoPages.h"

OV_IMPLEMENT_RUNTIME(OvDelaunayTriangleViewinfo, Ov3DObjectViewinfo, sizeof(OvDelaunayTriangleViewinfo))

OvDelaunayTriangleViewinfo::OvDelaunayTriangleViewinfo() = default;

OvDelaunayTriangleViewinfo::~OvDelaunayTriangleViewinfo() = default;

bool OvDelaunayTriangleViewinfo::Serialize(OrveArchive& ar)
{
    if (!Ov3DObjectViewinfo::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        // The casts fix the stored widths, and the reading branch must use the same types in the
        // same order. The point shape is an int in memory but has 16 bits in the stream.
        ar << quint16(1) << m_bShowPoints << qint32(m_nPointSize) << qint16(m_nPointShape) << m_nDisplayType
           << m_nLineWidth << m_nLineStipple << m_bInPlane << m_dPlaneZ << m_bLimitEdgeLength << m_dMaxEdgeLength
           << m_bXYZEdgeLength;
        return ar.IsOk();
    }
    quint16 version = 0;
    ar >> version;
    if (!ar.IsOk() || version != 1)
        return false;
    // Values are read into locals and assigned only after the stream proves good, so a truncated
    // record leaves this class's own fields as they were.
    bool showPoints = false, inPlane = false, limit = false, xyz = false;
    qint32 size = 0;
    qint16 shape = 0, type = 0;
    quint16 width = 0, stipple = 0;
    double planeZ = 0, maxLength = 0;
    ar >> showPoints >> size >> shape >> type >> width >> stipple >> inPlane >> planeZ >> limit >> maxLength >> xyz;
    if (!ar.IsOk())
        return false;
    m_bShowPoints = showPoints;
    m_nPointSize = size;
    m_nPointShape = shape;
    m_nDisplayType = type;
    m_nLineWidth = width;
    m_nLineStipple = stipple;
    m_bInPlane = inPlane;
    m_dPlaneZ = planeZ;
    m_bLimitEdgeLength = limit;
    m_dMaxEdgeLength = maxLength;
    m_bXYZEdgeLength = xyz;
    return true;
}

bool OvDelaunayTriangleViewinfo::copy(OvViewInfoBase* other)
{
    // Copying from itself counts as a failure and changes nothing. The null test stands before the
    // base call, which therefore gets a real object.
    if (other == this || !other || !Ov3DObjectViewinfo::copy(other))
        return false;
    auto* source = dynamic_cast<OvDelaunayTriangleViewinfo*>(other);
    if (!source)
        return false;
    m_bShowPoints = source->m_bShowPoints;
    m_nPointSize = source->m_nPointSize;
    m_nPointShape = source->m_nPointShape;
    m_nDisplayType = source->m_nDisplayType;
    m_nLineWidth = source->m_nLineWidth;
    m_nLineStipple = source->m_nLineStipple;
    m_bInPlane = source->m_bInPlane;
    m_dPlaneZ = source->m_dPlaneZ;
    m_bLimitEdgeLength = source->m_bLimitEdgeLength;
    m_dMaxEdgeLength = source->m_dMaxEdgeLength;
    m_bXYZEdgeLength = source->m_bXYZEdgeLength;
    return true;
}

bool OvDelaunayTriangleViewinfo::CreateUIWidgets(QWidget* dialog)
{
    return OvAddScatteredPages(dialog, OvScatteredPageKind::eDelaunay);
}

bool OvDelaunayTriangleViewinfo::IsEdgeTooLong(double ax, double ay, double az, double bx, double by,
                                               double bz) const
{
    // Written as a negated comparison so that a NaN limit, like zero or the default -1, also
    // switches the test off.
    if (!m_bLimitEdgeLength || !(m_dMaxEdgeLength > 0))
        return false;
    const double dx = bx - ax, dy = by - ay, dz = bz - az;
    const double squared = dx * dx + dy * dy + (m_bXYZEdgeLength ? dz * dz : 0.0);
    // Comparing squares avoids a square root, and an edge exactly at the limit is kept. With limit
    // 5, an edge spanning (3, 4, 12) gives 25 in plan, which is not too long; with z counted it
    // gives 169, which is.
    return m_dMaxEdgeLength * m_dMaxEdgeLength < squared;
}
