/*
 * Adds the plane, axis flags and offset to the inherited colour settings when initialising,
 * copying and serialising. Each of these runs the Ov3DObjectViewinfo step first and stops if it
 * fails, so the added fields change only after the base part has succeeded.
 */
#include "OvTransformViewinfo.h"

#include "OrveArchive.h"
#include "Ov3DObject.h"
#include "Ov3DObjectInfo.h"
#include "OvSerializeHelpers.h"

OV_IMPLEMENT_RUNTIME(OvTransformViewinfo, Ov3DObjectViewinfo, sizeof(OvTransformViewinfo))

OvTransformViewinfo::OvTransformViewinfo() = default;

OvTransformViewinfo::~OvTransformViewinfo() = default;

bool OvTransformViewinfo::InitByDataObject(OvObject* object)
{
    if (!Ov3DObjectViewinfo::InitByDataObject(object))
        return false;
    // The base succeeded, so the object is spatial and has an info with a valid range.
    const Ov3DObjectInfo* info = static_cast<Ov3DObject*>(object)->Get3DDataObjInfo();
    // Halfway up the value range on the z axis: data from 10 to 30 puts the point at (0, 0, 20).
    // Normal, flags and offset keep their present values.
    m_planePoint = Ov3DPoint(0.0, 0.0, (info->dataMin + info->dataMax) / 2.0);
    m_bInitedByObject = true;
    return true;
}

bool OvTransformViewinfo::copy(OvViewInfoBase* other)
{
    // A plain Ov3DObjectViewinfo is refused here, before the base copies its colour settings. A
    // null source also fails the cast.
    auto* source = dynamic_cast<OvTransformViewinfo*>(other);
    if (!source || !Ov3DObjectViewinfo::copy(other))
        return false;
    m_bProjectToPlane = source->m_bProjectToPlane;
    m_planePoint = source->m_planePoint;
    m_planeNormal = source->m_planeNormal;
    m_bXFlag = source->m_bXFlag;
    m_bYFlag = source->m_bYFlag;
    m_bZFlag = source->m_bZFlag;
    m_offsetPoint = source->m_offsetPoint;
    return true;
}

bool OvTransformViewinfo::Serialize(OrveArchive& ar)
{
    if (!Ov3DObjectViewinfo::Serialize(ar))
        return false;
    if (!OvSerializeVersion(ar, this, "OvTransformViewinfo"))
        return false;
    if (ar.IsStoring()) {
        // These fields follow the base data and this class's own version; the loading half must
        // read them in the same order.
        ar << m_bProjectToPlane;
        m_planePoint.Serialize(ar);
        m_planeNormal.Serialize(ar);
        ar << m_bXFlag << m_bYFlag << m_bZFlag;
        m_offsetPoint.Serialize(ar);
        return ar.IsOk();
    }
    // Read into locals and assigned only after the archive check, so a truncated file cannot leave
    // a half-loaded plane. The base settings may already be the loaded ones at that point.
    bool project = false;
    Ov3DPoint planePoint, planeNormal, offsetPoint;
    bool x = true, y = true, z = true;
    ar >> project;
    planePoint.Serialize(ar);
    planeNormal.Serialize(ar);
    ar >> x >> y >> z;
    offsetPoint.Serialize(ar);
    if (!ar.IsOk())
        return false;
    m_bProjectToPlane = project;
    m_planePoint = planePoint;
    m_planeNormal = planeNormal;
    m_bXFlag = x;
    m_bYFlag = y;
    m_bZFlag = z;
    m_offsetPoint = offsetPoint;
    return true;
}
