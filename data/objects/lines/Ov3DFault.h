#pragma once

#include "Ov3DObject.h"
#include "Ov3DPolyline.h"

#include <vector>

class Ov3DFaultInfo;

// A fault: one owned polyline per fault trace, in insertion order.
class Ov3DFault : public Ov3DObject
{
    OV_DECLARE_RUNTIME(Ov3DFault)

public:
    Ov3DFault() = default;
    ~Ov3DFault() override;
    Ov3DFault& operator=(const Ov3DFault&) = delete;

    // Takes ownership; null is ignored.
    void AddPolyline(Ov3DPolyline* polyline);
    // Deletes the polyline and nulls the pointer; false when the fault does not hold it.
    bool RemovePolyline(Ov3DPolyline*& polyline);
    void RemoveAllPolylines();
    std::vector<Ov3DPolyline*>* GetFault() { return &m_polylines; }

    virtual Ov3DFaultInfo* Get3DFaultObjInfo();

    // Replaces the polylines by copies of the source's; the source needs a valid value range.
    bool Copy(OvDataObject* source) override;
    // Loading appends the stored polylines to those already held.
    bool Serialize(OrveArchive& ar) override;

protected:
    OvDataObjectInfo* createObjectInfo() override;

private:
    std::vector<Ov3DPolyline*> m_polylines;
};
