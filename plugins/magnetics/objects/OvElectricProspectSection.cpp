/*
 * Holds the grid of a resistivity section and moves it to and from the object file. The grid size
 * lives in the section's info, not here, so both the counts and the check on loaded data go
 * through GetElectricSectionObjInfo. Saving writes the size and then a block of exactly that many
 * doubles; loading accepts the block only when its size agrees with the info, which must be filled
 * in by then.
 */
#include "OvElectricProspectSection.h"

#include "OrveArchive.h"
#include "OvElectricProspectSectionInfo.h"
#include "OvSerializeHelpers.h"

#include <new>

OV_IMPLEMENT_RUNTIME(OvElectricProspectSection, Ov3DObject, sizeof(OvElectricProspectSection))

OvElectricProspectSection::OvElectricProspectSection() = default;

OvElectricProspectSection::~OvElectricProspectSection() = default;

OvDataObjectInfo* OvElectricProspectSection::createObjectInfo()
{
    return new OvElectricProspectSectionInfo;
}

OvElectricProspectSectionInfo* OvElectricProspectSection::GetElectricSectionObjInfo()
{
    return dynamic_cast<OvElectricProspectSectionInfo*>(GetDataObjInfo());
}

int OvElectricProspectSection::GetColCount()
{
    // The cast gives null for an info of another kind, and the count is then 0, so callers get an
    // empty grid instead of a failure.
    OvElectricProspectSectionInfo* info = GetElectricSectionObjInfo();
    return info ? info->cols : 0;
}

int OvElectricProspectSection::GetRowCount()
{
    OvElectricProspectSectionInfo* info = GetElectricSectionObjInfo();
    return info ? info->rows : 0;
}

bool OvElectricProspectSection::Serialize(OrveArchive& ar)
{
    if (!Ov3DObject::Serialize(ar) || !OvSerializeVersion(ar, this, "OvElectricProspectSection"))
        return false;
    if (ar.IsStoring()) {
        const qint32 cols = GetColCount(), rows = GetRowCount();
        // Both counts are tested before the casts, because a negative count turned into quint64
        // would become a huge size.
        const quint64 count = cols > 0 && rows > 0 ? quint64(cols) * quint64(rows) : 0;
        ar << cols << rows;
        // Values always match the size written; a section without values writes zeros.
        std::vector<double> block(m_values);
        // Pads or cuts the local copy only, leaving m_values as it was: for 4 x 3 cells, 10 values
        // gain two zeros, and 15 lose the last three.
        block.resize(size_t(count), 0.0);
        if (count)
            ar.WriteToFile(block.data(), count * 8);
        return ar.IsOk();
    }
    qint32 cols = 0, rows = 0;
    ar >> cols >> rows;
    if (!ar.IsOk() || cols <= 0 || rows <= 0 || cols != GetColCount() || rows != GetRowCount())
        return false;
    const quint64 count = quint64(cols) * quint64(rows);
    // A 4 x 3 grid needs 12 values of 8 bytes, so 96 bytes must remain. The product of two
    // positive 32-bit counts stays below 2^62 and fits qint64.
    if (!ar.CanRead(qint64(count), 8))
        return false;
    std::vector<double> values;
    try {
        values.resize(size_t(count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    ar.ReadFromFile(values.data(), count * 8);
    if (!ar.IsOk())
        return false;
    // Reached only after a complete read, so a failed load leaves the earlier values in place.
    m_values = std::move(values);
    return true;
}
