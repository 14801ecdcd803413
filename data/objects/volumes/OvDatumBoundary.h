#pragma once

#include "Ov3DObject.h"

#include <QVector>

// A datum boundary: a spatial data object that refers to the objects forming the
// boundary. The references are not owned and not persisted.
class OvDatumBoundary : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvDatumBoundary)

public:
    OvDatumBoundary();
    ~OvDatumBoundary() override;
    // The name and the references; each object keeps its own info.
    OvDatumBoundary& operator=(const OvDatumBoundary& other);

    bool Serialize(OrveArchive& ar) override;

    QVector<Ov3DObject*>& GetBoundaries() { return m_boundaries; }
    const QVector<Ov3DObject*>& GetBoundaries() const { return m_boundaries; }

protected:
    OvDataObjectInfo* createObjectInfo() override;

private:
    QVector<Ov3DObject*> m_boundaries;
};
