/*
 * Holds a block of doubles together with a list of the handles that use it, and ties the life of
 * the cells to that list. Handles enter through addRef and leave through eraseRef; when the last
 * one leaves, the cells go but the object and its dimensions stay. CopyData and SetAll test for
 * cells first, so they do nothing after such a release.
 */
#include "Ov2DArrayData.h"

#include "Ov2DArrayDataRef.h"
#include "Ov3DObjectInfo.h"
#include "OvTDataMatrix2D.h"

#include <algorithm>

Ov2DArrayData::Ov2DArrayData(quint32 nx, quint32 ny) : m_nx(nx), m_ny(ny)
{
}

Ov2DArrayData::~Ov2DArrayData()
{
    m_data.reset();
    // Detach each handle by hand: eraseRef would free the cells again.
    const std::vector<Ov2DArrayDataRef*> refs = std::move(m_refs);
    m_refs.clear();
    for (Ov2DArrayDataRef* ref : refs)
        ref->m_array = nullptr;
}

bool Ov2DArrayData::Create(quint32 nx, quint32 ny)
{
    if (nx == 0 || ny == 0)
        return false;
    // Widened before multiplying: 70000 x 70000 is 4.9 billion cells, more than 32 bits hold.
    const quint64 count = quint64(nx) * ny;
    m_data.reset();
    m_data = OvAllocateMatrixCells<double>(count);
    if (!m_data) {
        m_nx = 0;
        m_ny = 0;
        return false;
    }
    m_nx = nx;
    m_ny = ny;
    std::fill(m_data.get(), m_data.get() + count, OV_DEFAULT_INVALID_VALUE);
    return true;
}

void Ov2DArrayData::ReleaseData()
{
    m_data.reset();
}

void Ov2DArrayData::SetData(double* cells, quint32 nx, quint32 ny)
{
    // Resetting to the pointer already held would delete the block and keep a dangling pointer.
    if (cells != m_data.get())
        m_data.reset(cells);
    m_nx = nx;
    m_ny = ny;
}

void Ov2DArrayData::CopyData(const double* src)
{
    if (m_data && src)
        std::copy(src, src + size_t(m_nx) * m_ny, m_data.get());
}

void Ov2DArrayData::SetAll(double v)
{
    if (m_data)
        std::fill(m_data.get(), m_data.get() + size_t(m_nx) * m_ny, v);
}

void Ov2DArrayData::addRef(Ov2DArrayDataRef* ref)
{
    if (ref && std::find(m_refs.begin(), m_refs.end(), ref) == m_refs.end())
        m_refs.push_back(ref);
}

void Ov2DArrayData::eraseRef(Ov2DArrayDataRef* ref)
{
    auto it = std::find(m_refs.begin(), m_refs.end(), ref);
    if (!ref || it == m_refs.end())
        return;
    m_refs.erase(it);
    ref->m_array = nullptr;
    if (m_refs.empty())
        ReleaseData();
}
