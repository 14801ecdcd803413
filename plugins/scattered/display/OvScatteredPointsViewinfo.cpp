/*
 * Extends the transform settings with a point size and shape for plain scattered points. Loading,
 * copying and initialising first go through the base class, and a failure there ends the call.
 */
#include "OvScatteredPointsViewinfo.h"

#include "OrveArchive.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"
#include "OvScatteredViewinfoPages.h"

OV_IMPLEMENT_RUNTIME(OvScatteredPointsViewinfo, OvTransformViewinfo, sizeof(OvScatteredPointsViewinfo))

OvScatteredPointsViewinfo::OvScatteredPointsViewinfo() = default;

OvScatteredPointsViewinfo::~OvScatteredPointsViewinfo() = default;

bool OvScatteredPointsViewinfo::Serialize(OrveArchive& ar)
{
    if (!OvTransformViewinfo::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar << quint16(1) << qint32(m_nPointSize) << qint16(m_nPointShape);
        return ar.IsOk();
    }
    quint16 version = 0;
    ar >> version;
    // Only version 1 is accepted; any other value stops the load before the size and shape are
    // read.
    if (!ar.IsOk() || version != 1)
        return false;
    qint32 size = 0;
    qint16 shape = 0;
    ar >> size >> shape;
    if (!ar.IsOk())
        return false;
    // Assigned only once both reads have succeeded, so the pair never comes half from the archive.
    m_nPointSize = size;
    m_nPointShape = shape;
    return true;
}

bool OvScatteredPointsViewinfo::InitByDataObject(OvObject* object)
{
    if (!OvTransformViewinfo::InitByDataObject(object))
        return false;
    m_bInitedByObject = false;
    auto* points = dynamic_cast<OvScatteredPoints*>(object);
    // The info class is checked as well as the object's; failing either leaves m_bInitedByObject
    // false.
    if (!points || !dynamic_cast<OvScatteredPointsInfo*>(points->GetDataObjInfo()))
        return false;
    m_bInitedByObject = true;
    return true;
}

bool OvScatteredPointsViewinfo::copy(OvViewInfoBase* other)
{
    if (other == this || !other || !OvTransformViewinfo::copy(other))
        return false;
    // A source of another class gives false here, after its base settings have been taken over.
    auto* source = dynamic_cast<OvScatteredPointsViewinfo*>(other);
    if (!source)
        return false;
    m_nPointSize = source->m_nPointSize;
    m_nPointShape = source->m_nPointShape;
    return true;
}

bool OvScatteredPointsViewinfo::CreateUIWidgets(QWidget* dialog)
{
    return OvAddScatteredPages(dialog, OvScatteredPageKind::ePoints);
}
