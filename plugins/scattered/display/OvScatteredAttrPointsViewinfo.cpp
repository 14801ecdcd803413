/*
 * Adds a point size and shape to the transform settings, and carries them through storing, loading
 * and copying. Each override runs the base class first and stops if that fails, then handles its
 * own part.
 */
#include "OvScatteredAttrPointsViewinfo.h"

#include "OrveArchive.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsInfo.h"
#include "OvScatteredViewinfoPages.h"

OV_IMPLEMENT_RUNTIME(OvScatteredAttrPointsViewinfo, OvTransformViewinfo, sizeof(OvScatteredAttrPointsViewinfo))

OvScatteredAttrPointsViewinfo::OvScatteredAttrPointsViewinfo() = default;

OvScatteredAttrPointsViewinfo::~OvScatteredAttrPointsViewinfo() = default;

bool OvScatteredAttrPointsViewinfo::Serialize(OrveArchive& ar)
{
    if (!OvTransformViewinfo::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        // The reading branch must keep this order and these widths: 16-bit version, 32-bit size,
        // 16-bit shape.
        ar << quint16(1) << qint32(m_nPointSize) << qint16(m_nPointShape);
        return ar.IsOk();
    }
    quint16 version = 0;
    ar >> version;
    if (!ar.IsOk() || version != 1)
        return false;
    // Read into locals, so a failed read leaves the size and shape unchanged.
    qint32 size = 0;
    qint16 shape = 0;
    ar >> size >> shape;
    if (!ar.IsOk())
        return false;
    m_nPointSize = size;
    m_nPointShape = shape;
    return true;
}

bool OvScatteredAttrPointsViewinfo::InitByDataObject(OvObject* object)
{
    if (!OvTransformViewinfo::InitByDataObject(object))
        return false;
    // Cleared after the base call, so an object that fails the class or info check leaves the view
    // info marked as not initialised.
    m_bInitedByObject = false;
    auto* points = dynamic_cast<OvScatteredAttrPoints*>(object);
    if (!points || !dynamic_cast<OvScatteredAttrPointsInfo*>(points->GetDataObjInfo()))
        return false;
    m_bInitedByObject = true;
    return true;
}

bool OvScatteredAttrPointsViewinfo::copy(OvViewInfoBase* other)
{
    if (other == this || !other || !OvTransformViewinfo::copy(other))
        return false;
    // The base settings are already copied here, so a false result can still have changed them.
    auto* source = dynamic_cast<OvScatteredAttrPointsViewinfo*>(other);
    if (!source)
        return false;
    m_nPointSize = source->m_nPointSize;
    m_nPointShape = source->m_nPointShape;
    return true;
}

bool OvScatteredAttrPointsViewinfo::CreateUIWidgets(QWidget* dialog)
{
    return OvAddScatteredPages(dialog, OvScatteredPageKind::ePoints);
}
