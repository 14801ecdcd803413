/*
 * Manages the polylines of a fault, which are held as raw pointers and belong to the fault once
 * added. Copying replaces them with copies of the source's polylines, while loading collects the
 * new ones in a temporary list and appends them at the end. The stored form is the base object, a
 * version, a 64-bit count and the polylines.
 */
#include "Ov3DFault.h"

#include "Ov3DFaultInfo.h"
#include "OrveArchive.h"
#include "OvOwnedPointers.h"
#include "OvSerializeHelpers.h"

#include <algorithm>
#include <memory>

Ov3DFault::~Ov3DFault()
{
    RemoveAllPolylines();
}

void Ov3DFault::AddPolyline(Ov3DPolyline* polyline)
{
    if (polyline)
        m_polylines.push_back(polyline);
}

bool Ov3DFault::RemovePolyline(Ov3DPolyline*& polyline)
{
    if (!polyline)
        return false;
    // The search compares addresses, so an equal polyline at another address is not found and is
    // left alone.
    const auto it = std::find(m_polylines.begin(), m_polylines.end(), polyline);
    if (it == m_polylines.end())
        return false;
    m_polylines.erase(it);
    delete polyline;
    polyline = nullptr;
    return true;
}

void Ov3DFault::RemoveAllPolylines()
{
    OvDeleteAll(m_polylines);
}

Ov3DFaultInfo* Ov3DFault::Get3DFaultObjInfo()
{
    // Gives null when the object info is missing or of another class, so callers have to test the
    // result.
    return dynamic_cast<Ov3DFaultInfo*>(GetDataObjInfo());
}

OvDataObjectInfo* Ov3DFault::createObjectInfo()
{
    return new Ov3DFaultInfo;
}

bool Ov3DFault::Copy(OvDataObject* source)
{
    auto* fault = validCopySource<Ov3DFault, Ov3DFaultInfo>(source);
    if (!fault || !Ov3DObject::Copy(source))
        return false;
    // Copying a fault onto itself has to stop here, because the next step would empty the very
    // list that is to be copied.
    if (fault == this)
        return true;
    RemoveAllPolylines();
    OvAppendCopies(fault->m_polylines, m_polylines);
    return true;
}

bool Ov3DFault::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar) || !OvSerializeVersion(ar, "Ov3DFault"))
        return false;
    if (ar.IsStoring()) {
        ar << static_cast<quint64>(m_polylines.size());
        for (const Ov3DPolyline* polyline : m_polylines)
            ar << *polyline;
        return ar.IsOk();
    }
    quint64 count = 0;
    if (!ar.ReadCount(count, Ov3DPolyline::kEmptyRecordBytes))
        return false;
    // The fault takes the polylines only when all of them were read.
    std::vector<std::unique_ptr<Ov3DPolyline>> read;
    read.reserve(static_cast<size_t>(count));
    for (quint64 i = 0; i < count; ++i) {
        auto polyline = std::make_unique<Ov3DPolyline>();
        ar >> *polyline;
        // Returning early lets the unique pointers free the polylines read so far, and m_polylines
        // has not been touched yet.
        if (!ar.IsOk())
            return false;
        read.push_back(std::move(polyline));
    }
    // Ownership passes from the temporary list to the raw pointers of the fault only at this
    // point.
    OvAppendReleased(read, m_polylines);
    return true;
}
