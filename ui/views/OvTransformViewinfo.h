/*
 * Stores a projection switch, a plane given by point and normal, three axis flags and an offset
 * beside the inherited colour settings. The accessors only read and write these values; no
 * projection is calculated here. A new field also has to be added to copy and to both halves of
 * Serialize, or it is lost there.
 */
#pragma once

#include "Ov3DObjectViewinfo.h"
#include "Ov3DPoint.h"

// Colour settings plus a projection onto a plane: the base of the plug-ins' view infos.
class OvTransformViewinfo : public Ov3DObjectViewinfo
{
    OV_DECLARE_RUNTIME(OvTransformViewinfo)

public:
    OvTransformViewinfo();
    ~OvTransformViewinfo() override;

    bool Serialize(OrveArchive& ar) override;
    // The plane passes through the middle of the object's value range.
    bool InitByDataObject(OvObject* object) override;
    bool copy(OvViewInfoBase* other) override;

    bool IsProjectToPlane() const { return m_bProjectToPlane; }
    void SetProjectToPlane(bool on) { m_bProjectToPlane = on; }
    Ov3DPoint GetPlanePoint() const { return m_planePoint; }
    void SetPlanePoint(const Ov3DPoint& point) { m_planePoint = point; }
    Ov3DPoint GetPlaneNormal() const { return m_planeNormal; }
    // The vector is stored as given, without being scaled to unit length.
    void SetPlaneNormal(const Ov3DPoint& normal) { m_planeNormal = normal; }
    bool GetXFlag() const { return m_bXFlag; }
    bool GetYFlag() const { return m_bYFlag; }
    bool GetZFlag() const { return m_bZFlag; }
    void SetAxisFlags(bool x, bool y, bool z)
    {
        m_bXFlag = x;
        m_bYFlag = y;
        m_bZFlag = z;
    }
    Ov3DPoint GetOffsetPoint() const { return m_offsetPoint; }
    void SetOffsetPoint(const Ov3DPoint& point) { m_offsetPoint = point; }

protected:
    bool m_bProjectToPlane = false;
    Ov3DPoint m_planePoint{0.0, 0.0, 0.0};
    // Points along z, so by default the plane is level and only the z of m_planePoint determines
    // its position.
    Ov3DPoint m_planeNormal{0.0, 0.0, 1.0};
    bool m_bXFlag = true;
    bool m_bYFlag = true;
    bool m_bZFlag = true;
    Ov3DPoint m_offsetPoint{0.0, 0.0, 0.0};
};
