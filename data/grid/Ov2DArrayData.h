#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class Ov2DArrayDataRef;

// An nx x ny array of doubles shared through registered handles: the cells go
// when the last registered handle lets go, and destroying the array detaches
// every registered handle. Cell (i, j) is data[nx * j + i].
class Ov2DArrayData
{
    friend class Ov2DArrayDataRef;

public:
    Ov2DArrayData() = default;
    // Records the dimensions without allocating cells.
    Ov2DArrayData(quint32 nx, quint32 ny);
    // One array owns one cell block; copies would free it twice.
    Ov2DArrayData(const Ov2DArrayData&) = delete;
    Ov2DArrayData& operator=(const Ov2DArrayData&) = delete;
    virtual ~Ov2DArrayData();

    // New cells, all OV_DEFAULT_INVALID_VALUE; false with nothing changed for a zero
    // dimension, false with no cells and zero dimensions when the allocation fails.
    bool Create(quint32 nx, quint32 ny);
    void ReleaseData();
    // Takes ownership of cells (allocated with new[]).
    void SetData(double* cells, quint32 nx, quint32 ny);
    // Copies nx * ny cells from src when both exist.
    void CopyData(const double* src);
    void SetAll(double v);

    double* GetData() const { return m_data.get(); }
    quint32 GetNx() const { return m_nx; }
    quint32 GetNy() const { return m_ny; }
    double GetAt(quint32 i, quint32 j) const { return m_data[size_t(m_nx) * j + i]; }
    void SetAt(quint32 i, quint32 j, double v) { m_data[size_t(m_nx) * j + i] = v; }
    double GetAt(size_t k) const { return m_data[k]; }
    void SetAt(size_t k, double v) { m_data[k] = v; }

    int GetRefCount() const { return int(m_refs.size()); }

protected:
    void addRef(Ov2DArrayDataRef* ref);
    void eraseRef(Ov2DArrayDataRef* ref);

private:
    quint32 m_nx = 0;
    quint32 m_ny = 0;
    std::unique_ptr<double[]> m_data;
    std::vector<Ov2DArrayDataRef*> m_refs;
};
