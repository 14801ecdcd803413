#include "Ov2DArrayData.h"

#include "Ov2DArrayDataRef.h"
#include "Ov3DObjectInfo.h"
#include "OvTDataMatrix2D.h"

#include <algorithm>
#include <new>

Ov2DArrayData::Ov2DArrayData(quint32 nx, quint32 ny) : m_nx(nx), m_ny(ny)
{
}

Ov2DArrayData::~Ov2DArrayData()
{
    delete[] m_data;
    m_data = nullptr;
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
    delete[] m_data;
    m_data = nullptr;
    const quint64 count = quint64(nx) * ny;
    if (OvMatrixAllocationAllowed(count, sizeof(double)))
        m_data = new (std::nothrow) double[size_t(count)];
    if (!m_data) {
        m_nx = 0;
        m_ny = 0;
        return false;
    }
    m_nx = nx;
    m_ny = ny;
    std::fill(m_data, m_data + count, OV_DEFAULT_INVALID_VALUE);
    return true;
}

void Ov2DArrayData::ReleaseData()
{
    delete[] m_data;
    m_data = nullptr;
}

void Ov2DArrayData::SetData(double* cells, quint32 nx, quint32 ny)
{
    if (cells != m_data)
        delete[] m_data;
    m_data = cells;
    m_nx = nx;
    m_ny = ny;
}

void Ov2DArrayData::CopyData(const double* src)
{
    if (m_data && src)
        std::copy(src, src + size_t(m_nx) * m_ny, m_data);
}

void Ov2DArrayData::SetAll(double v)
{
    if (m_data)
        std::fill(m_data, m_data + size_t(m_nx) * m_ny, v);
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
