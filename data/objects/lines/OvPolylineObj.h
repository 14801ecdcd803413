#pragma once

#include "Ov3DObject.h"
#include "Ov3DPolyline.h"

// The data object of one polyline, kept in the object file.
class OvPolylineObj : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvPolylineObj)

public:
    OvPolylineObj() = default;
    ~OvPolylineObj() override = default;
    // The name and the points; each object keeps its own info.
    OvPolylineObj& operator=(const OvPolylineObj& other);

    // The object's own polyline, read and changed in place by its users.
    Ov3DPolyline* GetPolyline() { return &m_polyline; }
    unsigned GetPointsCount() const { return static_cast<unsigned>(m_polyline.size()); }
    void AddPoint(const Ov3DPoint& point) { m_polyline.push_back(point); }
    bool RemovePoint(quint64 index);
    void To3DPolyline(Ov3DPolyline& out) const { out = m_polyline; }

    bool Copy(OvDataObject* source) override;
    bool Serialize(OrveArchive& ar) override;

protected:
    OvDataObjectInfo* createObjectInfo() override;

private:
    Ov3DPolyline m_polyline;
};
