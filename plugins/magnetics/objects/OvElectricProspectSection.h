#pragma once

#include "Ov3DObject.h"

#include <vector>

class OvElectricProspectSectionInfo;

// A resistivity section: cols x rows values (row 0 at the least depth of its extent),
// hung along its info's control points. The values sit in the object file itself.
class OvElectricProspectSection : public Ov3DObject
{
    OV_DECLARE_RUNTIME(OvElectricProspectSection)

public:
    OvElectricProspectSection();
    ~OvElectricProspectSection() override;

    // Loading checks the stored size against the info and the bytes left before allocating.
    bool Serialize(OrveArchive& ar) override;

    virtual OvElectricProspectSectionInfo* GetElectricSectionObjInfo();
    int GetColCount();
    int GetRowCount();
    void SetSectionData(std::vector<double> values) { m_values = std::move(values); }
    // Null when the section holds no values.
    const double* GetSectionData() const { return m_values.empty() ? nullptr : m_values.data(); }
    size_t GetValueCount() const { return m_values.size(); }

protected:
    OvDataObjectInfo* createObjectInfo() override;

private:
    std::vector<double> m_values;
};
